(function () {
  // Everything this script calls later is taken now, at document start, before
  // any page script runs: a page may replace any global or prototype after
  // that, and the key must never pass through code the page wrote. The key
  // itself lives only in this closure, in objects without a prototype, and in
  // calls of the engine's own functions.
  const { apply, getOwnPropertyDescriptor } = Reflect;
  const { create: createObject, keys: objectKeys, defineProperty } = Object;
  const { isArray } = Array;
  const { stringify } = JSON;
  const NativeString = String;
  const pageWindow = window;
  const pageConsole = console;
  const warn = console.warn;
  const frameLocation = window.location;
  const nativeFetch = window.fetch;
  const promiseThen = Promise.prototype.then;
  const responseHeaders = getOwnPropertyDescriptor(Response.prototype, 'headers').get;
  const headersGet = Headers.prototype.get;
  const headersForEach = Headers.prototype.forEach;
  const readJson = Response.prototype.json;
  const readText = Response.prototype.text;
  const readArrayBuffer = Response.prototype.arrayBuffer;
  const stringIndexOf = String.prototype.indexOf;
  const stringSlice = String.prototype.slice;
  const stringTrim = String.prototype.trim;
  const stringToLowerCase = String.prototype.toLowerCase;
  const stringCharCodeAt = String.prototype.charCodeAt;
  const stringIsWellFormed = String.prototype.isWellFormed;
  const postToHost = window.ipc.postMessage;

  const __SHELL_INVOKE_KEY__ = __TEMPLATE_invoke_key__;
  const processIpcMessage = __RAW_process_ipc_message_fn__;
  const osName = __TEMPLATE_os_name__;
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__;
  const callSizeLimit = __TEMPLATE_call_size_limit__;
  const callTooLarge = __TEMPLATE_call_too_large__;
  const internals = window.__SHELL_INTERNALS__;

  // Headers the bridge sets itself, in lower case. A page header of one of
  // these names is left out rather than merged into the bridge's value.
  const bridgeHeaderNames = ['content-type', 'shell-callback', 'shell-error', 'shell-invoke-key'];

  // Once the custom scheme has failed in this document, every later call
  // goes through the script message handler.
  let customProtocolIpcFailed = false;

  const call = (method, target, ...args) => apply(method, target, args);
  const then = (promise, onFulfilled, onRejected) => apply(promiseThen, promise, [onFulfilled, onRejected]);

  // Lone surrogates become U+FFFD, as the host's own reading of a command
  // name would make them, so that text the page passes can always be put
  // into an address and into JSON that the host reads.
  function wellFormed(text) {
    if (stringIsWellFormed && call(stringIsWellFormed, text)) return text;
    let result = '';
    let start = 0;
    for (let i = 0; i < text.length; i += 1) {
      const unit = call(stringCharCodeAt, text, i);
      if (unit < 0xd800 || unit > 0xdfff) continue;
      const next = call(stringCharCodeAt, text, i + 1);
      if (unit <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
        i += 1;
        continue;
      }
      result += call(stringSlice, text, start, i) + '\ufffd';
      start = i + 1;
    }
    return start === 0 ? text : result + call(stringSlice, text, start);
  }

  const pageText = (value) => wellFormed(NativeString(value));

  function isBridgeHeader(name) {
    const lower = call(stringToLowerCase, name);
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
    if (isArray(given)) {
      for (let i = 0; i < given.length; i += 1) add(given[i][0], given[i][1]);
      return headers;
    }
    try {
      call(headersForEach, given, (value, name) => add(name, value));
      return headers;
    } catch (_notHeaders) {
      // A plain record, read below.
    }
    const names = objectKeys(given);
    for (let i = 0; i < names.length; i += 1) add(names[i], given[names[i]]);
    return headers;
  }

  function mediaType(response) {
    const header = call(headersGet, call(responseHeaders, response), 'content-type') || '';
    let end = call(stringIndexOf, header, ',');
    const first = end < 0 ? header : call(stringSlice, header, 0, end);
    end = call(stringIndexOf, first, ';');
    return call(stringToLowerCase, call(stringTrim, end < 0 ? first : call(stringSlice, first, 0, end)));
  }

  function readBody(response) {
    switch (mediaType(response)) {
      case 'application/json':
        return call(readJson, response);
      case 'text/plain':
        return call(readText, response);
      default:
        return call(readArrayBuffer, response);
    }
  }

  // The fewest bytes a body will take: text takes at least a byte a unit. A
  // call the host would refuse for its size is refused here, with the host's
  // words, before the engine copies it into the host's process.
  function tooLarge(data) {
    if (data === undefined || data === null) return false;
    const size = typeof data === 'string' || isArray(data) ? data.length : data.byteLength;
    return size > callSizeLimit;
  }

  function fallBack(message, reason) {
    call(
      warn,
      pageConsole,
      'IPC custom protocol failed, the host will now use the postMessage interface instead',
      reason,
    );
    customProtocolIpcFailed = true;
    sendIpcMessage(message);
  }

  function postOverCustomProtocol(message) {
    const { cmd, callback, error, payload, options } = message;
    const url = internals.convertFileSrc(pageText(cmd), 'ipc');
    const { contentType, data } = processIpcMessage(payload);
    if (tooLarge(data)) {
      internals.runCallback(error, callTooLarge);
      return;
    }
    const headers = pageHeaders(options);
    headers['Content-Type'] = contentType;
    headers['Shell-Callback'] = NativeString(callback);
    headers['Shell-Error'] = NativeString(error);
    headers['Shell-Invoke-Key'] = __SHELL_INVOKE_KEY__;
    const init = createObject(null);
    init.method = 'POST';
    init.body = data;
    init.headers = headers;

    then(
      apply(nativeFetch, pageWindow, [url, init]),
      (response) => {
        const target = call(headersGet, call(responseHeaders, response), 'Shell-Response') === 'ok' ? callback : error;
        // The answer runs outside the failure branch: a page callback that
        // throws must not make the call travel a second time.
        return then(
          readBody(response),
          (body) => internals.runCallback(target, body),
          (reason) => fallBack(message, reason),
        );
      },
      (reason) => fallBack(message, reason),
    );
  }

  // The page's payload is serialised on its own, and the envelope that holds
  // the key is built around that text, so no page code ever sees the envelope.
  // The frame's own address comes from its location, which no page script
  // can redefine.
  function postOverScriptMessage(message) {
    const { cmd, callback, error, payload, options } = message;
    const payloadText = processIpcMessage(payload, true).data;
    const envelopeOptions = createObject(null);
    envelopeOptions.headers = pageHeaders(options);
    envelopeOptions.customProtocolIpcBlocked = customProtocolIpcFailed;
    const envelope = createObject(null);
    envelope.cmd = pageText(cmd);
    envelope.callback = typeof callback === 'number' ? callback : pageText(callback);
    envelope.error = typeof error === 'number' ? error : pageText(error);
    envelope.options = envelopeOptions;
    envelope.__SHELL_INVOKE_KEY__ = __SHELL_INVOKE_KEY__;
    envelope.frameUrl = frameLocation.href;
    envelope.serializedPayload = payloadText === undefined ? '' : payloadText;
    const text = stringify(envelope);
    if (tooLarge(text)) {
      internals.runCallback(error, callTooLarge);
      return;
    }
    postToHost(text);
  }

  function sendIpcMessage(message) {
    const customProtocolAllowed = osName !== 'android' || message.cmd === fetchChannelDataCommand;
    if (!customProtocolIpcFailed && customProtocolAllowed) {
      postOverCustomProtocol(message);
    } else {
      postOverScriptMessage(message);
    }
  }

  defineProperty(internals, 'postMessage', { value: sendIpcMessage });
})();
