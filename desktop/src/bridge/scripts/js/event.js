Object.defineProperty(window, '__SHELL_EVENT_PLUGIN_INTERNALS__', {
  value: Object.freeze({ unregisterListener: __RAW_unregister_listener_function__ }),
});
