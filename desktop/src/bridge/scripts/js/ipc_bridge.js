// The transport of last resort: a frozen object whose postMessage hands a
// string to the host's "ipc" script message handler.
Object.defineProperty(window, 'ipc', {
  value: Object.freeze({
    postMessage: (message) => window.webkit.messageHandlers.ipc.postMessage(message),
  }),
});
