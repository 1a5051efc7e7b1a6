(function () {
  const native = window[__TEMPLATE_natives_global__];
  const { call } = native;

  const osName = __TEMPLATE_os_name__;
  const protocolScheme = __TEMPLATE_protocol_scheme__;
  const internals = window.__SHELL_INTERNALS__;
  const callbacks = new native.Map();

  function convertFileSrc(filePath, protocol = 'asset') {
    const path = native.encodeURIComponent(filePath);
    return osName === 'windows' || osName === 'android'
      ? `${protocolScheme}://${protocol}.localhost/${path}`
      : `${protocol}://localhost/${path}`;
  }

  // Ids are drawn from the page's cryptographic source a batch at a time;
  // each is used once.
  const idBatch = new native.Uint32Array(64);
  let idsLeft = 0;
  function randomId() {
    if (idsLeft === 0) {
      call(native.getRandomValues, native.crypto, idBatch);
      idsLeft = idBatch.length;
    }
    idsLeft -= 1;
    return idBatch[idsLeft];
  }

  function unregisterCallback(id) {
    call(native.mapDelete, callbacks, id);
  }

  function transformCallback(callback, once = false) {
    let id = randomId();
    // A fresh draw on a clash keeps a pending call's entry from being replaced.
    while (call(native.mapHas, callbacks, id)) id = randomId();
    call(native.mapSet, callbacks, id, (data) => {
      if (once) unregisterCallback(id);
      return callback && callback(data);
    });
    return id;
  }

  function runCallback(id, data) {
    const callback = call(native.mapGet, callbacks, id);
    if (callback) {
      callback(data);
    } else {
      call(
        native.warn,
        native.console,
        `[SHELL] Couldn't find callback id ${id}. This can happen when the page was reloaded ` +
          'while the host was still working on an asynchronous operation.',
      );
    }
  }

  // Calls made before the router exists wait here, in order, and are sent
  // once it appears.
  let pendingMessages = null;

  function flushWhenRouterExists() {
    const timer = native.setInterval(() => {
      if (!internals.ipc) return;
      native.clearInterval(timer);
      const queued = pendingMessages;
      pendingMessages = null;
      for (let i = 0; i < queued.length; i += 1) internals.ipc(queued[i]);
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
    pendingMessages[pendingMessages.length] = message;
  }

  function invoke(cmd, payload = {}, options) {
    return new native.Promise((resolve, reject) => {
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
  const names = native.objectKeys(exported);
  for (let i = 0; i < names.length; i += 1) native.defineProperty(internals, names[i], { value: exported[names[i]] });
})();
