(function () {
  const listenersObjectName = __TEMPLATE_listeners_object_name__;
  const native = window[__TEMPLATE_natives_global__];
  const hasOwn = (object, key) => native.call(native.hasOwnProperty, object, key);
  const internals = window.__SHELL_INTERNALS__;

  function dispatch(eventData, ids) {
    const listeners = window[listenersObjectName];
    if (!listeners || !hasOwn(listeners, eventData.event)) return;
    const eventListeners = listeners[eventData.event];
    for (let i = 0; i < ids.length; i += 1) {
      const id = ids[i];
      if (!hasOwn(eventListeners, id)) continue;
      // Each listener gets its own object, so one that keeps the event
      // never sees the id of the next.
      internals.runCallback(eventListeners[id].handlerId, { ...eventData, id });
    }
  }

  native.defineProperty(window, __TEMPLATE_listeners_function_name__, { value: dispatch });
})();
