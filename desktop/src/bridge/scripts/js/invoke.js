(function () {
  // The page's side of a call: it encodes the page's payload and headers in
  // the page's own world, where the page's values and their encoding methods
  // live, and hands the call to the bridge's world, which holds the key and
  // sends it. Everything used after load was taken before any page script ran.
  const native = window[__TEMPLATE_natives_global__];
  const processIpcMessage = __RAW_process_ipc_message_fn__;
  const crossing = __RAW_crossing__(
    (text, search, from) => native.call(native.stringIndexOf, text, search, from),
    (text, start, end) => native.call(native.stringSlice, text, start, end),
  );
  const callEvent = __TEMPLATE_call_event__;
  const answerEvent = __TEMPLATE_answer_event__;
  const fallbackEvent = __TEMPLATE_fallback_event__;
  const { call, createObject } = native;
  const internals = window.__SHELL_INTERNALS__;

  // Headers the bridge sets itself, in lower case. A page header of one of
  // these names is left out rather than merged into the bridge's value.
  const bridgeHeaderNames = __TEMPLATE_bridge_header_names__;

  // Once the bridge's world has fallen back to the message transport, every
  // payload travels as JSON text.
  let customProtocolIpcFailed = false;

  // Lone surrogates become U+FFFD, as the host's own reading of a command
  // name would make them, so that text the page passes can always be put
  // into an address and into JSON that the host reads.
  function wellFormed(text) {
    if (native.stringIsWellFormed && call(native.stringIsWellFormed, text)) return text;
    let result = '';
    let start = 0;
    for (let i = 0; i < text.length; i += 1) {
      const unit = call(native.stringCharCodeAt, text, i);
      if (unit < 0xd800 || unit > 0xdfff) continue;
      const next = call(native.stringCharCodeAt, text, i + 1);
      if (unit <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
        i += 1;
        continue;
      }
      result += call(native.stringSlice, text, start, i) + '\ufffd';
      start = i + 1;
    }
    return start === 0 ? text : result + call(native.stringSlice, text, start);
  }

  const pageText = (value) => wellFormed(native.String(value));
  const pageId = (id) => (typeof id === 'number' ? id : pageText(id));

  function isBridgeHeader(name) {
    const lower = call(native.stringToLowerCase, name);
    for (let i = 0; i < bridgeHeaderNames.length; i += 1) {
      if (bridgeHeaderNames[i] === lower) return true;
    }
    return false;
  }

  // The page's own headers, as a record of text without a prototype. They may
  // come as a record, a list of pairs or a Headers object, as fetch takes them.
  function pageHeaders(options) {
    const headers = createObject(null);
    const given = options ? options.headers : undefined;
    const add = (name, value) => {
      const text = pageText(name);
      if (!isBridgeHeader(text)) headers[text] = pageText(value);
    };
    if (given === undefined || given === null) return headers;
    if (native.isArray(given)) {
      for (let i = 0; i < given.length; i += 1) add(given[i][0], given[i][1]);
      return headers;
    }
    try {
      call(native.headersForEach, given, (value, name) => add(name, value));
      return headers;
    } catch (_notHeaders) {
      // A plain record, read below.
    }
    const names = native.objectKeys(given);
    for (let i = 0; i < names.length; i += 1) add(names[i], given[names[i]]);
    return headers;
  }

  function sendIpcMessage(message) {
    const { cmd, callback, error, payload, options } = message;
    const { contentType, data } = processIpcMessage(payload, customProtocolIpcFailed);
    if (contentType === 'application/json') {
      const headers = pageHeaders(options);
      const headersJson = native.objectKeys(headers).length === 0 ? '' : native.stringify(headers);
      const body = data === undefined ? '' : data;
      native.tell(callEvent, crossing.packCall(pageText(cmd), pageId(callback), pageId(error), headersJson, body));
      return;
    }
    const detail = createObject(null);
    detail.cmd = pageText(cmd);
    detail.callback = pageId(callback);
    detail.error = pageId(error);
    detail.headers = pageHeaders(options);
    detail.contentType = contentType;
    // A list goes to the custom scheme as the text fetch makes of it, and to
    // the message transport as JSON; only this world can make either.
    if (native.isArray(data)) {
      detail.data = pageText(data);
      detail.json = processIpcMessage(payload, true).data;
    } else {
      detail.data = data;
    }
    native.tell(callEvent, detail);
  }

  native.listen(answerEvent, (answer) => {
    if (typeof answer === 'string') {
      const { id, isJson, text } = crossing.unpackAnswer(answer);
      internals.runCallback(id, isJson ? native.parse(text) : text);
    } else if (answer !== null && typeof answer === 'object') {
      internals.runCallback(answer.id, answer.body);
    }
  });
  native.listen(fallbackEvent, () => {
    customProtocolIpcFailed = true;
  });

  native.defineProperty(internals, 'postMessage', { value: sendIpcMessage });
})();
