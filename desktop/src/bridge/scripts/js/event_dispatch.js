(function () {
  const listenersObjectName = __TEMPLATE_listeners_object_name__;
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

  function dispatch(eventData, ids) {
    const listeners = window[listenersObjectName];
    if (!listeners || !hasOwn(listeners, eventData.event)) return;
    const eventListeners = listeners[eventData.event];
    for (const id of ids) {
      if (!hasOwn(eventListeners, id)) continue;
      // Each listener gets its own object, so one that keeps the event
      // never sees the id of the next.
      window.__SHELL_INTERNALS__.runCallback(eventListeners[id].handlerId, { ...eventData, id });
    }
  }

  Object.defineProperty(window, __TEMPLATE_listeners_function_name__, { value: dispatch });
})();
