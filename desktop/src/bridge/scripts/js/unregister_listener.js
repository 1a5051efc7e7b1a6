(() => {
  const native = window[__TEMPLATE_natives_global__];
  const hasOwn = (object, key) => native.call(native.hasOwnProperty, object, key);
  const listenersObjectName = __TEMPLATE_listeners_object_name__;
  const internals = window.__SHELL_INTERNALS__;
  return (event, eventId) => {
    const listeners = window[listenersObjectName];
    if (!listeners || !hasOwn(listeners, event) || !hasOwn(listeners[event], eventId)) return;
    const listener = listeners[event][eventId];
    delete listeners[event][eventId];
    internals.unregisterCallback(listener.handlerId);
  };
})()
