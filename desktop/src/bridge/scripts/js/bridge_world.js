(function () {
  // This script runs in the bridge's own script world of the top document:
  // it shares the document with the page but none of its globals, so no page
  // script can read what it holds or replace what it calls. It alone holds
  // the invoke key and alone reaches the host's message handler, which is
  // registered for this world only; frames never run it. The page's world
  // hands it calls as events on the shared channel, and gets the answers of
  // the custom scheme back the same way.
  const __SHELL_INVOKE_KEY__ = __TEMPLATE_invoke_key__;
  const osName = __TEMPLATE_os_name__;
  const protocolScheme = __TEMPLATE_protocol_scheme__;
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__;
  const callSizeLimit = __TEMPLATE_call_size_limit__;
  const callTooLarge = __TEMPLATE_call_too_large__;
  const callsInFlightLimit = __TEMPLATE_calls_in_flight_limit__;
  const callEvent = __TEMPLATE_call_event__;
  const postEvent = __TEMPLATE_post_event__;
  const answerEvent = __TEMPLATE_answer_event__;
  const fallbackEvent = __TEMPLATE_fallback_event__;
  const channel = window.visualViewport;
  const handler = window.webkit.messageHandlers.ipc;
  const topDocument = window.location;
  // No page script reaches this world's globals, so its own string methods
  // serve as they are.
  const crossing = __RAW_crossing__(
    (text, search, from) => text.indexOf(search, from),
    (text, start, end) => text.slice(start, end),
  );

  // Headers the bridge sets itself, in lower case. A page header of one of
  // these names is left out rather than merged into the bridge's value.
  const bridgeHeaderNames = new Set(__TEMPLATE_bridge_header_names__);

  // Once the custom scheme has failed in this document, every later call
  // goes through the script message handler.
  let customProtocolIpcFailed = false;

  // The engine keeps the body of every request the host has not answered.
  // Calls whose bodies would together pass the limit wait, in order, until
  // earlier ones are answered, so that many large calls at once never make
  // the host's process hold them all.
  let bytesInFlight = 0;
  const waiting = [];

  const asText = (value) => String(value);

  function tell(type, detail) {
    channel.dispatchEvent(new CustomEvent(type, { detail }));
  }

  const answerText = (id, text) => tell(answerEvent, crossing.packAnswer(id, false, text));

  // The page's world sends well-formed calls; anything else on the channel
  // came from page code and is dropped, having no callback to answer.
  function isCall(call) {
    return call !== null && typeof call === 'object' && typeof call.cmd === 'string' &&
      (call.headers === undefined || (call.headers !== null && typeof call.headers === 'object'));
  }

  function callHeaders(call) {
    const headers = {};
    if (call.headers === undefined) return headers;
    for (const [name, value] of Object.entries(call.headers)) {
      if (!bridgeHeaderNames.has(asText(name).toLowerCase())) headers[asText(name)] = asText(value);
    }
    return headers;
  }

  function address(cmd) {
    const path = encodeURIComponent(cmd);
    return osName === 'windows' || osName === 'android'
      ? `${protocolScheme}://ipc.localhost/${path}`
      : `ipc://localhost/${path}`;
  }

  function mediaType(response) {
    const header = response.headers.get('content-type') || '';
    // The host's own answers name the type alone.
    if (header === 'application/json') return header;
    return header.split(',')[0].split(';')[0].trim().toLowerCase();
  }

  // The answer to hand back: text where the body is text, the bytes as they
  // came otherwise.
  function readAnswer(response, id) {
    switch (mediaType(response)) {
      case 'application/json':
        return response.text().then((text) => crossing.packAnswer(id, true, text));
      case 'text/plain':
        return response.text().then((text) => crossing.packAnswer(id, false, text));
      default:
        return response.arrayBuffer().then((body) => ({ id, body }));
    }
  }

  // The fewest bytes a body will take: text takes at least a byte a unit. A
  // call the host would refuse for its size is refused here, with the host's
  // words, before the engine copies it into the host's process.
  function bodySize(data) {
    if (data === undefined || data === null) return 0;
    return typeof data === 'string' ? data.length : data.byteLength;
  }

  const tooLarge = (data) => bodySize(data) > callSizeLimit;

  function fallBack(call, reason) {
    console.warn('IPC custom protocol failed, the host will now use the postMessage interface instead', reason);
    customProtocolIpcFailed = true;
    tell(fallbackEvent, null);
    postOverScriptMessage(call);
  }

  // Starts the calls that waited, in order, as far as the room allows; the
  // custom scheme may have failed for good while they waited.
  function startWaiting() {
    while (waiting.length > 0 && bytesInFlight + bodySize(waiting[0].data) <= callsInFlightLimit) {
      const call = waiting.shift();
      if (customProtocolIpcFailed) {
        postOverScriptMessage(call);
      } else {
        fetchOverCustomProtocol(call);
      }
    }
  }

  function postOverCustomProtocol(call) {
    if (tooLarge(call.data)) {
      answerText(call.error, callTooLarge);
      return;
    }
    if (waiting.length === 0 && bytesInFlight + bodySize(call.data) <= callsInFlightLimit) {
      fetchOverCustomProtocol(call);
      return;
    }
    waiting.push(call);
    startWaiting();
  }

  const tellAnswer = (answer) => tell(answerEvent, answer);

  // The room a call's body took is given back once it is answered or has
  // failed, and the calls that waited for it go once the outcome is handled,
  // so that after a failure they take the message transport.
  function settle(call, handle, outcome) {
    bytesInFlight -= bodySize(call.data);
    handle(outcome);
    startWaiting();
  }

  function fetchOverCustomProtocol(call) {
    bytesInFlight += bodySize(call.data);
    const headers = callHeaders(call);
    headers['Content-Type'] = call.contentType === 'application/json' ? call.contentType : 'application/octet-stream';
    headers['Shell-Callback'] = asText(call.callback);
    headers['Shell-Error'] = asText(call.error);
    headers['Shell-Invoke-Key'] = __SHELL_INVOKE_KEY__;
    const failed = (reason) => settle(call, (why) => fallBack(call, why), reason);
    fetch(address(call.cmd), { method: 'POST', body: call.data, headers }).then((response) => {
      const target = response.headers.get('Shell-Response') === 'ok' ? call.callback : call.error;
      return readAnswer(response, target).then((answer) => settle(call, tellAnswer, answer), failed);
    }, failed);
  }

  // Bytes that reach the message transport travel as the JSON the page's
  // world would have made of them.
  function bytesAsJson(_key, item) {
    if (item instanceof Uint8Array) return Array.from(item);
    if (item instanceof ArrayBuffer) return Array.from(new Uint8Array(item));
    return item;
  }

  function payloadText(call) {
    if (call.contentType === 'application/json' && typeof call.data === 'string') return call.data;
    if (typeof call.json === 'string') return call.json;
    return JSON.stringify(call.data, bytesAsJson) ?? '';
  }

  // The envelope is built here, around the page's payload text, and names
  // the top document's own address, which no page script can change.
  function postOverScriptMessage(call) {
    const envelope = JSON.stringify({
      cmd: call.cmd,
      callback: call.callback,
      error: call.error,
      options: { headers: callHeaders(call), customProtocolIpcBlocked: customProtocolIpcFailed },
      __SHELL_INVOKE_KEY__,
      frameUrl: topDocument.href,
      serializedPayload: payloadText(call),
    });
    if (tooLarge(envelope)) {
      answerText(call.error, callTooLarge);
      return;
    }
    handler.postMessage(envelope);
  }

  function send(call) {
    const customProtocolAllowed = osName !== 'android' || call.cmd === fetchChannelDataCommand;
    if (!customProtocolIpcFailed && customProtocolAllowed) {
      postOverCustomProtocol(call);
    } else {
      postOverScriptMessage(call);
    }
  }

  // A call that came as text: its payload is JSON.
  function callOfText(text) {
    try {
      const { cmd, callback, error, headersJson, body } = crossing.unpackCall(text);
      const headers = headersJson === '' ? undefined : JSON.parse(headersJson);
      return { cmd, callback, error, headers, contentType: 'application/json', data: body };
    } catch (_notACall) {
      return null;
    }
  }

  channel.addEventListener(callEvent, (event) => {
    const detail = event.detail;
    const call = typeof detail === 'string' ? callOfText(detail) : detail;
    if (isCall(call)) send(call);
  });

  // What a page hands window.ipc goes to the host as it is, within the size
  // the host takes; without the key it is dropped there.
  channel.addEventListener(postEvent, (event) => {
    const message = event.detail;
    if (typeof message === 'string' && !tooLarge(message)) handler.postMessage(message);
  });
})();
