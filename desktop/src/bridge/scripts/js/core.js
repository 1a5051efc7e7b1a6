(function () {
  const osName = __TEMPLATE_os_name__;
  const protocolScheme = __TEMPLATE_protocol_scheme__;
  const internals = window.__SHELL_INTERNALS__;
  const callbacks = new Map();

  function convertFileSrc(filePath, protocol = 'asset') {
    const path = encodeURIComponent(filePath);
    return osName === 'windows' || osName === 'android'
      ? `${protocolScheme}://${protocol}.localhost/${path}`
      : `${protocol}://localhost/${path}`;
  }

  function randomId() {
    return window.crypto.getRandomValues(new Uint32Array(1))[0];
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function transformCallback(callback, once = false) {
    let id = randomId();
    // A fresh draw on a clash keeps a pending call's entry from being replaced.
    while (callbacks.has(id)) id = randomId();
    callbacks.set(id, (data) => {
      if (once) unregisterCallback(id);
      return callback && callback(data);
    });
    return id;
  }

  function runCallback(id, data) {
    const callback = callbacks.get(id);
    if (callback) {
      callback(data);
    } else {
      console.warn(
        `[SHELL] Couldn't find callback id ${id}. This can happen when the page was reloaded ` +
          'while the host was still working on an asynchronous operation.',
      );
    }
  }

  // Calls made before the router exists wait here, in order, and are sent
  // once it appears.
  let pendingMessages = null;

  function flushWhenRouterExists() {
    const timer = setInterval(() => {
      if (!internals.ipc) return;
      clearInterval(timer);
      const queued = pendingMessages;
      pendingMessages = null;
      for (const message of queued) internals.ipc(message);
    }, 50);
  }

  function send(message) {
    if (internals.ipc && pendingMessages === null) {
      internals.ipc(message);
      return;
    }
    if (pendingMessages === null) {
      pendingMessages = [];
      flushWhenRouterExists();
    }
    pendingMessages.push(message);
  }

  function invoke(cmd, payload = {}, options) {
    return new Promise((resolve, reject) => {
      const callback = transformCallback((data) => {
        resolve(data);
        unregisterCallback(error);
      }, true);
      const error = transformCallback((data) => {
        reject(data);
        unregisterCallback(callback);
      }, true);
      send({ cmd, callback, error, payload, options });
    });
  }

  const exported = { convertFileSrc, transformCallback, unregisterCallback, runCallback, callbacks, invoke };
  for (const [name, value] of Object.entries(exported)) {
    Object.defineProperty(internals, name, { value });
  }
})();
