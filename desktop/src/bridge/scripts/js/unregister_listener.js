(event, eventId) => {
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const listeners = window[__TEMPLATE_listeners_object_name__];
  if (!listeners || !hasOwn(listeners, event) || !hasOwn(listeners[event], eventId)) return;
  const listener = listeners[event][eventId];
  delete listeners[event][eventId];
  window.__SHELL_INTERNALS__.unregisterCallback(listener.handlerId);
}
