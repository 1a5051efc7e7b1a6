(function () {
  // What the call machinery uses later is taken now, before any page script
  // runs, so that a page replacing globals or prototypes cannot redirect a
  // call, its address or its answer.
  const { apply } = Reflect;
  const { defineProperty, entries: objectEntries } = Object;
  const NativePromise = Promise;
  const NativeUint32Array = Uint32Array;
  const encodeComponent = encodeURIComponent;
  const pageCrypto = window.crypto;
  const getRandomValues = pageCrypto.getRandomValues;
  const startInterval = setInterval;
  const stopInterval = clearInterval;
  const pageConsole = console;
  const warn = console.warn;
  const mapGet = Map.prototype.get;
  const mapSet = Map.prototype.set;
  const mapHas = Map.prototype.has;
  const mapDelete = Map.prototype.delete;

  const osName = __TEMPLATE_os_name__;
  const protocolScheme = __TEMPLATE_protocol_scheme__;
  const internals = window.__SHELL_INTERNALS__;
  const callbacks = new Map();

  function convertFileSrc(filePath, protocol = 'asset') {
    const path = encodeComponent(filePath);
    return osName === 'windows' || osName === 'android'
      ? `${protocolScheme}://${protocol}.localhost/${path}`
      : `${protocol}://localhost/${path}`;
  }

  function randomId() {
    return apply(getRandomValues, pageCrypto, [new NativeUint32Array(1)])[0];
  }

  function unregisterCallback(id) {
    apply(mapDelete, callbacks, [id]);
  }

  function transformCallback(callback, once = false) {
    let id = randomId();
    // A fresh draw on a clash keeps a pending call's entry from being replaced.
    while (apply(mapHas, callbacks, [id])) id = randomId();
    apply(mapSet, callbacks, [id, (data) => {
      if (once) unregisterCallback(id);
      return callback && callback(data);
    }]);
    return id;
  }

  function runCallback(id, data) {
    const callback = apply(mapGet, callbacks, [id]);
    if (callback) {
      callback(data);
    } else {
      apply(warn, pageConsole, [
        `[SHELL] Couldn't find callback id ${id}. This can happen when the page was reloaded ` +
          'while the host was still working on an asynchronous operation.',
      ]);
    }
  }

  // Calls made before the router exists wait here, in order, and are sent
  // once it appears.
  let pendingMessages = null;

  function flushWhenRouterExists() {
    const timer = startInterval(() => {
      if (!internals.ipc) return;
      stopInterval(timer);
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
    return new NativePromise((resolve, reject) => {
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
  for (const [name, value] of objectEntries(exported)) {
    defineProperty(internals, name, { value });
  }
})();
