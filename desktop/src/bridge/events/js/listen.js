(function () {
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  // Tables without a prototype, so that an event called "constructor" or
  // "toString" finds nothing that the page did not register.
  if (!hasOwn(window, '__RAW_listeners_object_name__')) {
    Object.defineProperty(window, '__RAW_listeners_object_name__', { value: Object.create(null) });
  }
  const listeners = window['__RAW_listeners_object_name__'];
  if (!hasOwn(listeners, '__RAW_event__')) {
    Object.defineProperty(listeners, '__RAW_event__', { value: Object.create(null) });
  }
  // Configurable, so that unregistering can delete it again.
  Object.defineProperty(listeners['__RAW_event__'], '__RAW_id__', {
    value: { target: __RAW_target__, handlerId: __RAW_handler__ },
    configurable: true,
  });
})();
