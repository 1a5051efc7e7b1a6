// The transport of last resort: a frozen object whose postMessage hands a
// string to the host's "ipc" script message handler. The handler and its
// method are taken now, before any page script runs, so that a page that
// later replaces window.webkit or the handler's methods catches nothing the
// bridge posts.
(function () {
  const { apply } = Reflect;
  const handler = window.webkit.messageHandlers.ipc;
  const post = handler.postMessage;
  Object.defineProperty(window, 'ipc', {
    value: Object.freeze({
      postMessage: (message) => {
        apply(post, handler, [message]);
      },
    }),
  });
})();
