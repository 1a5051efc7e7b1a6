(() => {
  // Taken when the bridge starts, so that a page replacing these later
  // cannot change how its values are encoded.
  const { stringify } = JSON;
  const { from: arrayFrom, isArray } = Array;
  const { fromEntries } = Object;
  const { isView } = ArrayBuffer;
  const { apply } = Reflect;
  const NativeMap = Map;
  const NativeUint8Array = Uint8Array;
  const NativeArrayBuffer = ArrayBuffer;
  const mapEntries = Map.prototype.entries;

  // Page values only ever pass through here, never the bridge's own, so the
  // page's __SHELL_TO_IPC_KEY__ methods, its own or inherited, are honoured.
  function replacer(_key, item) {
    if (item instanceof NativeMap) return fromEntries(apply(mapEntries, item, []));
    if (item instanceof NativeUint8Array) return arrayFrom(item);
    if (item instanceof NativeArrayBuffer) return arrayFrom(new NativeUint8Array(item));
    if (item !== null && typeof item === 'object' && typeof item.__SHELL_TO_IPC_KEY__ === 'function') {
      return item.__SHELL_TO_IPC_KEY__();
    }
    return item;
  }

  // Binary-looking payloads travel as the request body itself, unless JSON
  // text is asked for; everything else becomes JSON, with the few types JSON
  // cannot express flattened.
  return (value, asJson = false) => {
    if (!asJson && (value instanceof NativeArrayBuffer || isView(value) || isArray(value))) {
      return { contentType: 'application/octet-stream', data: value };
    }
    return { contentType: 'application/json', data: stringify(value, replacer) };
  };
})()
