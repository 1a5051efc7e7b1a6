// The transport of last resort: a frozen object whose postMessage hands a
// string to the host's "ipc" script message handler. The handler is in the
// bridge's own script world, out of the page's reach; this hands the string
// over to that world, which posts it.
(function () {
  const native = window[__TEMPLATE_natives_global__];
  const postEvent = __TEMPLATE_post_event__;
  native.defineProperty(window, 'ipc', {
    value: native.freeze({
      postMessage: (message) => native.tell(postEvent, message),
    }),
  });
})();
