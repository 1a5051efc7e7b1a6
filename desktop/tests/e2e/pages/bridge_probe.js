// What the bridge test pages share: settling calls into plain values, choosing the
// transport, listening for events, and reporting a scenario's outcome. Loaded after
// /harness/report.js, from the top frame or an iframe alike.
(() => {
  // The bridge's requests leave from its own script world, where the page
  // sees none of them. What the page sees is each call it hands over and the
  // bridge's word that the custom scheme failed for good: every call handed
  // over before that word went to the custom scheme. Requests the page makes
  // by hand are counted from the violations that its report-only policy
  // raises.
  let ipcFetches = 0;
  let ipcFetchesBefore = 0;
  let fellBack = false;
  const ipcFetchesSoFar = () => ipcFetches;
  document.addEventListener('securitypolicyviolation', (event) => {
    if (String(event.blockedURI).startsWith('ipc')) ipcFetches += 1;
  });
  // A call the bridge refuses in the page, for its size, is answered at once,
  // before this listener hears of the call, and never reaches the host. Calls
  // and answers cross as text where they can: fields of a length, a colon and
  // the text, ids marked "n" for a number.
  const fields = (text, count) => {
    const found = [];
    let at = 0;
    for (let i = 0; i < count; i += 1) {
      const colon = text.indexOf(':', at);
      const length = Number(text.slice(at, colon));
      found.push(text.slice(colon + 1, colon + 1 + length));
      at = colon + 1 + length;
    }
    return found;
  };
  const idText = (id) => (typeof id === 'number' ? `n${id}` : `s${id}`);
  const errorIdOf = (call) => (typeof call === 'string' ? fields(call, 3)[2] : idText(call.error));
  const idOfAnswer = (answer) => (typeof answer === 'string' ? fields(answer.slice(1), 1)[0] : idText(answer.id));
  let lastAnswer = null;
  window.visualViewport.addEventListener('__SHELL_ANSWER__', (event) => {
    lastAnswer = idOfAnswer(event.detail);
  });
  window.visualViewport.addEventListener('__SHELL_CALL__', (event) => {
    const refusedInThePage = lastAnswer !== null && lastAnswer === errorIdOf(event.detail);
    lastAnswer = null;
    if (!fellBack && !refusedInThePage) ipcFetches += 1;
  });
  window.visualViewport.addEventListener('__SHELL_FALLBACK__', () => {
    fellBack = true;
  });

  const describe = (value) => (value instanceof Error ? `${value.name}: ${value.message}` : value);

  // A call's end as plain data: {outcome: "resolved" | "rejected", value}.
  const settle = (promise) =>
    Promise.resolve(promise).then(
      (value) => ({ outcome: 'resolved', value: describe(value) }),
      (value) => ({ outcome: 'rejected', value: describe(value) }),
    );

  const internals = () => window.__SHELL_INTERNALS__;
  const invoke = (cmd, payload, options) => internals().invoke(cmd, payload, options);

  // Pages are served under /scheme/... or /message/...; the first path segment names
  // the transport the page's calls should take.
  const transport = location.pathname.split('/')[1] === 'message' ? 'message' : 'scheme';

  // Makes one call fail on the custom scheme, which moves the document to the
  // message transport for good, and hands back how that call ended. A header
  // value that is no byte string makes the engine's fetch refuse the request.
  const useMessageTransport = () =>
    settle(invoke('plugin:window|title', {}, { headers: { 'X-Refused-By-Fetch': '\u0100' } }));

  // Moves the document to the transport its path names; custom-scheme requests are
  // counted afresh from here on. Hands back the forced call's end, if there was one.
  async function useChosenTransport() {
    const forcedCall = transport === 'message' ? await useMessageTransport() : null;
    ipcFetchesBefore = ipcFetchesSoFar();
    return forcedCall;
  }

  // Registers a page listener as the event commands expect, calling `callback` with
  // each delivered event; resolves with the listener id.
  const listen = (event, target, callback) =>
    invoke('plugin:event|listen', { event, target, handler: internals().transformCallback(callback) });

  // A call of plugin:window|set_title made by hand, carrying `key` where the host's
  // own key belongs; no page can read the real one (the hostile page tries). `register` makes the call's two
  // callback ids. Returns a record of how the request and the callbacks end, which
  // stays as it is while nothing answers.
  function handmadeCall(route, key, register) {
    const state = { request: 'pending', callbacks: [] };
    const callback = register((data) => state.callbacks.push({ success: data }));
    const error = register((data) => state.callbacks.push({ error: data }));
    const cmd = 'plugin:window|set_title';
    const payload = { title: 'set by a call with a wrong key' };
    if (route === 'scheme') {
      const headers = {
        'Content-Type': 'application/json',
        'Shell-Callback': String(callback),
        'Shell-Error': String(error),
        'Shell-Invoke-Key': key,
      };
      fetch(`ipc://localhost/${encodeURIComponent(cmd)}`, { method: 'POST', headers, body: JSON.stringify(payload) }).then(
        (response) => { state.request = `answered with status ${response.status}`; },
        (reason) => { state.request = `failed: ${describe(reason)}`; },
      );
    } else {
      const message = JSON.stringify({ cmd, callback, error, payload, options: {}, __SHELL_INVOKE_KEY__: key });
      // An iframe has neither window.ipc nor the host's handler, which lives
      // in the bridge's own script world of the top document.
      const handler = window.ipc || (window.webkit && window.webkit.messageHandlers.ipc);
      if (!handler) {
        state.request = 'unreachable';
        return state;
      }
      handler.postMessage(message);
      state.request = 'posted';
    }
    return state;
  }

  const bridgeGlobals = [
    'isShell',
    '__SHELL_INTERNALS__',
    'ipc',
    '__SHELL_EVENT_PLUGIN_INTERNALS__',
    '__internal_unstable_listeners_function_id__',
  ];
  const globalTypes = () => Object.fromEntries(bridgeGlobals.map((name) => [name, typeof window[name]]));

  // What an iframe of kind `kind` finds of the bridge: the globals' types, and whether
  // its print function is still the engine's own.
  const frameGlobals = (kind) => ({
    kind,
    types: globalTypes(),
    nativePrint: /\[native code\]/.test(Function.prototype.toString.call(window.print)),
  });

  // Runs one scenario and reports its value under `name`, or what went wrong in the
  // page, so that a broken page fails its test at once rather than by a timeout.
  async function run(name, scenario) {
    let value;
    try {
      value = await scenario();
    } catch (error) {
      value = { pageError: String(describe(error)) };
    }
    await window.report(name, value === undefined ? null : value);
  }

  // Polls until `condition()` holds or `timeoutMs` has passed, for what the page
  // learns of by no event of its own.
  async function waitUntil(condition, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    while (!condition() && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 20));
  }

  window.probe = {
    settle,
    invoke,
    transport,
    useMessageTransport,
    useChosenTransport,
    ipcFetchCount: () => ipcFetchesSoFar() - ipcFetchesBefore,
    listen,
    handmadeCall,
    globalTypes,
    frameGlobals,
    run,
    waitUntil,
  };
})();
