(() => {
  // The engine's own functions, taken at document start, before any page
  // script runs, for the page's-world scripts that handle calls, callbacks
  // and answers (the ipc bridge, invoke, core, router, event dispatch,
  // payload encoding and listener removal). A page may replace any global or
  // prototype after that; what these scripts do later goes through the
  // functions taken here, so a page cannot redirect a call or an answer, or
  // see a value of the bridge's that it did not pass in. The key is not among
  // those values: it lives only in the bridge's own script world, which no
  // page script reaches. Scripts that run once at document start and keep no
  // path back (host flag, metadata, pattern, path, print, drag, zoom) need
  // none of this: nothing of the bridge's passes through them later. The
  // set is frozen and held by a global that no page can replace or shadow,
  // since it exists before any page script runs.
  const native = Object.create(null);
  // Calls a taken method on a value with the given arguments: the engine's
  // own Function.prototype.call, bound to itself, so that no argument list
  // is built on the way, which every call and answer would pay.
  native.call = Function.prototype.call.bind(Function.prototype.call);
  native.defineProperty = Object.defineProperty;
  native.createObject = Object.create;
  native.objectKeys = Object.keys;
  native.objectEntries = Object.entries;
  native.freeze = Object.freeze;
  native.fromEntries = Object.fromEntries;
  native.hasOwnProperty = Object.prototype.hasOwnProperty;
  native.isArray = Array.isArray;
  native.arrayFrom = Array.from;
  native.stringify = JSON.stringify;
  native.parse = JSON.parse;
  native.String = String;
  native.stringCharCodeAt = String.prototype.charCodeAt;
  native.stringSlice = String.prototype.slice;
  native.stringIndexOf = String.prototype.indexOf;
  native.stringToLowerCase = String.prototype.toLowerCase;
  native.stringIsWellFormed = String.prototype.isWellFormed;
  native.encodeURIComponent = encodeURIComponent;
  native.Promise = Promise;
  native.Map = Map;
  native.mapGet = Map.prototype.get;
  native.mapSet = Map.prototype.set;
  native.mapHas = Map.prototype.has;
  native.mapDelete = Map.prototype.delete;
  native.mapEntries = Map.prototype.entries;
  native.ArrayBuffer = ArrayBuffer;
  native.isView = ArrayBuffer.isView;
  native.Uint8Array = Uint8Array;
  native.Uint32Array = Uint32Array;
  native.crypto = window.crypto;
  native.getRandomValues = Crypto.prototype.getRandomValues;
  native.setInterval = setInterval;
  native.clearInterval = clearInterval;
  native.console = console;
  native.warn = console.warn;
  native.error = console.error;
  native.headersForEach = Headers.prototype.forEach;
  // Calls and answers cross between this world and the bridge's as events on
  // the window's visual viewport: an event target of the window that both
  // worlds reach and that keeps its listeners when a frame reopens the
  // document, which takes those of the window and the document.
  const channel = window.visualViewport;
  const NativeCustomEvent = CustomEvent;
  const eventDetail = Reflect.getOwnPropertyDescriptor(CustomEvent.prototype, 'detail').get;
  const addEventListener = EventTarget.prototype.addEventListener;
  const dispatchEvent = EventTarget.prototype.dispatchEvent;
  // Sends a value to the other world's listeners of that type. The engine
  // reads the event's fields out of the init record at once, so one private
  // record serves every event.
  const init = Object.create(null);
  native.tell = (type, detail) => {
    init.detail = detail;
    const event = new NativeCustomEvent(type, init);
    init.detail = undefined;
    native.call(dispatchEvent, channel, event);
  };
  // Hands each value the other world sends under that type to the listener.
  native.listen = (type, listener) => {
    native.call(addEventListener, channel, type, (event) => listener(native.call(eventDetail, event)));
  };
  Object.defineProperty(window, __TEMPLATE_natives_global__, { value: Object.freeze(native) });
})();
