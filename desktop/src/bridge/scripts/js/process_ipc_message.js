(() => {
  const native = window[__TEMPLATE_natives_global__];

  // Page values only ever pass through here, never the bridge's own, so the
  // page's __SHELL_TO_IPC_KEY__ methods, its own or inherited, are honoured.
  function replacer(_key, item) {
    if (item instanceof native.Map) return native.fromEntries(native.call(native.mapEntries, item));
    if (item instanceof native.Uint8Array) return native.arrayFrom(item);
    if (item instanceof native.ArrayBuffer) return native.arrayFrom(new native.Uint8Array(item));
    if (item !== null && typeof item === 'object' && typeof item.__SHELL_TO_IPC_KEY__ === 'function') {
      return item.__SHELL_TO_IPC_KEY__();
    }
    return item;
  }

  // Binary-looking payloads travel as the request body itself, unless JSON
  // text is asked for; everything else becomes JSON, with the few types JSON
  // cannot express flattened.
  return (value, asJson = false) => {
    if (!asJson && (value instanceof native.ArrayBuffer || native.isView(value) || native.isArray(value))) {
      return { contentType: 'application/octet-stream', data: value };
    }
    return { contentType: 'application/json', data: native.stringify(value, replacer) };
  };
})()
