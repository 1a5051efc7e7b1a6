(() => {
  // Taken when the bridge starts, so that a page replacing them later cannot
  // steer which listener goes.
  const { apply } = Reflect;
  const hasOwnProperty = Object.prototype.hasOwnProperty;
  const hasOwn = (object, key) => apply(hasOwnProperty, object, [key]);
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
