// A hostile page's first script, for the tests in a fake document and in the
// real engine alike. It runs after the bridge scripts, as any page script
// does, and replaces everything the bridge could hand its key to, recording
// in window.hostile.caught every value its replacements are given. Each
// replacement still does its job, so that the page itself keeps working.
(() => {
  const caught = [];
  const pageApply = Reflect.apply;
  let recording = false;
  const record = (...values) => {
    if (recording) return;
    recording = true;
    caught[caught.length] = values;
    recording = false;
  };
  const wrap = (owner, name) => {
    const original = owner[name];
    owner[name] = function (...args) {
      record(this, args);
      return new.target ? Reflect.construct(original, args, new.target) : pageApply(original, this, args);
    };
  };
  window.hostile = {
    caught,
    savedFetch: window.fetch,
    // The host's handler is out of the page's reach; what the page can post
    // goes through window.ipc.
    savedHandler: window.ipc,
  };
  wrap(window, "fetch");
  wrap(window, "encodeURIComponent");
  wrap(JSON, "stringify");
  wrap(JSON, "parse");
  for (const name of ["set", "append", "get", "forEach"]) wrap(Headers.prototype, name);
  for (const name of ["get", "set", "has", "delete"]) wrap(Map.prototype, name);
  wrap(Promise.prototype, "then");
  for (const name of ["call", "apply", "bind"]) wrap(Function.prototype, name);
  wrap(Reflect, "apply");
  for (const name of ["keys", "create", "defineProperty", "entries", "freeze"]) wrap(Object, name);
  for (const name of ["toLowerCase", "slice", "indexOf", "trim", "charCodeAt", "toWellFormed", "isWellFormed"]) {
    if (String.prototype[name]) wrap(String.prototype, name);
  }
  wrap(Array.prototype, "push");
  wrap(Array, "from");
  wrap(crypto, "getRandomValues");
  wrap(console, "warn");
  const dictionaryMembers = ["method", "headers", "body", "mode", "credentials", "cache", "redirect", "referrer",
    "referrerPolicy", "integrity", "keepalive", "signal", "priority", "duplex", "window",
    "__SHELL_INVOKE_KEY__", "frameUrl", "serializedPayload", "cmd", "options"];
  for (const name of dictionaryMembers) {
    Object.defineProperty(Object.prototype, name, {
      get() { record(this, name); return undefined; },
      set(value) { record(this, name, value); Object.defineProperty(this, name, { value, writable: true, enumerable: true, configurable: true }); },
      configurable: true,
    });
  }
  Object.defineProperty(Object.prototype, Symbol.iterator, {
    get() { record(this, "iterator"); return undefined; },
    configurable: true,
  });
  Object.prototype.__SHELL_TO_IPC_KEY__ = function () { record(this); return this; };
  window.webkit = { messageHandlers: { ipc: { postMessage: (text) => record(text) } } };
})();
