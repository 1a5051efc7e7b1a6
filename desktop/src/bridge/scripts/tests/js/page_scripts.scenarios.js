// Scenarios for the page script set; run by fake_page.js.
const { openPage, jsonReply, settle, FakeElement, assert } = tools;
const key = 'HelloWorldHelloWorld';

scenario('bridge globals are in place and read-only', () => {
  const page = openPage('host');
  const { window } = page;
  const internals = window.__SHELL_INTERNALS__;
  assert.strictEqual(window.isShell, true);
  page.run('isShell = false; window.__SHELL_INTERNALS__ = null; window.ipc = null;');
  assert.strictEqual(window.isShell, true);
  assert.strictEqual(window.__SHELL_INTERNALS__, internals);
  assert.ok(Object.isFrozen(window.ipc));
  for (const name of ['invoke', 'transformCallback', 'unregisterCallback', 'runCallback', 'callbacks',
    'convertFileSrc', 'ipc', 'postMessage', 'metadata', '__SHELL_PATTERN__']) {
    const descriptor = Object.getOwnPropertyDescriptor(internals, name);
    assert.ok(descriptor, name);
    assert.strictEqual(descriptor.writable, false, name);
    assert.strictEqual(descriptor.configurable, false, name);
  }
  assert.strictEqual(Object.keys(internals).includes('invoke'), false);
  assert.deepStrictEqual(JSON.parse(JSON.stringify(internals.metadata)), {
    currentWindow: { label: 'main' },
    currentWebview: { label: 'main' },
  });
  assert.strictEqual(internals.__SHELL_PATTERN__.pattern, 'brownfield');
  assert.ok(Object.isFrozen(internals.__SHELL_PATTERN__));
  assert.deepStrictEqual({ ...internals.plugins.path }, { sep: '/', delimiter: ':' });
  assert.strictEqual(typeof window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener, 'function');
  assert.strictEqual(typeof window.__internal_unstable_listeners_function_id__, 'function');
  assert.strictEqual(internals.convertFileSrc('plugin:window|set_title', 'ipc'),
    'ipc://localhost/plugin%3Awindow%7Cset_title');
  assert.strictEqual(internals.convertFileSrc('a b'), 'asset://localhost/a%20b');
  assert.strictEqual(page.run('Object.isFrozen(Object.prototype)'), false);
  assert.deepStrictEqual(page.errors, []);
});

scenario('invoke posts to the custom scheme and settles by the answer header', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.reply = () => Promise.resolve(jsonReply(true, { answer: 42 }));
  const answer = await internals.invoke('plugin:window|set_title', { title: "it's" });
  assert.deepStrictEqual({ ...answer }, { answer: 42 });

  const [request] = page.fetches;
  assert.strictEqual(request.url, 'ipc://localhost/plugin%3Awindow%7Cset_title');
  assert.strictEqual(request.init.method, 'POST');
  assert.strictEqual(request.init.body, '{"title":"it\'s"}');
  const headers = request.init.headers;
  assert.strictEqual(headers['Content-Type'], 'application/json');
  assert.match(headers['Shell-Callback'], /^\d+$/);
  assert.match(headers['Shell-Error'], /^\d+$/);
  assert.notStrictEqual(headers['Shell-Callback'], headers['Shell-Error']);
  assert.strictEqual(headers['Shell-Invoke-Key'], key);
  assert.strictEqual(internals.callbacks.size, 0, 'both callbacks of a settled call are gone');

  const refusal = 'Command plugin:window|set_title not allowed by ACL';
  page.reply = () => Promise.resolve(jsonReply(false, refusal));
  await assert.rejects(internals.invoke('plugin:window|set_title'), (reason) => reason === refusal);

  page.reply = () => Promise.resolve(new Response('failed to acquire webview reference',
    { status: 500, headers: { 'Content-Type': 'text/plain' } }));
  await assert.rejects(internals.invoke('x'), (reason) => reason === 'failed to acquire webview reference');

  page.reply = () => Promise.resolve(new Response(new Uint8Array([1, 2, 3]),
    { headers: { 'Content-Type': 'application/octet-stream', 'Shell-Response': 'ok' } }));
  const bytes = await internals.invoke('y');
  assert.deepStrictEqual([...new Uint8Array(bytes)], [1, 2, 3]);
  assert.strictEqual(internals.callbacks.size, 0);
});

scenario('payloads are encoded by their type', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.reply = () => Promise.resolve(jsonReply(true, null));
  const payload = page.run(`({
    map: new Map([['a', 1]]),
    bytes: new Uint8Array([7, 8]),
    buffer: new Uint8Array([9]).buffer,
    custom: { __SHELL_TO_IPC_KEY__() { return 'converted'; } },
    plain: [1, 'two'],
  })`);
  await internals.invoke('json', payload);
  assert.deepStrictEqual(JSON.parse(page.fetches[0].init.body),
    { map: { a: 1 }, bytes: [7, 8], buffer: [9], custom: 'converted', plain: [1, 'two'] });

  const raw = page.run('new Uint8Array([1, 2])');
  await internals.invoke('raw', raw);
  assert.strictEqual(page.fetches[1].init.headers['Content-Type'], 'application/octet-stream');
  assert.deepStrictEqual([...page.fetches[1].init.body], [1, 2], 'the bytes themselves, copied across worlds');
});

scenario('a failed custom scheme switches the document to script messages', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.reply = () => Promise.reject(new TypeError('Load failed'));
  const first = internals.invoke('plugin:app|version', { a: 1 },
    { headers: { 'X-Extra': 'yes', 'shell-invoke-key': 'forged' } });
  await settle();
  assert.strictEqual(page.fetches.length, 1);
  assert.strictEqual(page.fetches[0].init.headers['X-Extra'], 'yes');
  assert.strictEqual(page.fetches[0].init.headers['Shell-Invoke-Key'], key, 'a page header never replaces the key');
  assert.strictEqual(page.fetches[0].init.headers['shell-invoke-key'], undefined);
  assert.strictEqual(page.warnings.length, 1);
  assert.match(page.warnings[0], /custom protocol failed.*postMessage/);
  assert.strictEqual(page.posted.length, 1);
  const message = page.posted[0];
  assert.strictEqual(message.cmd, 'plugin:app|version');
  assert.strictEqual(message.serializedPayload, '{"a":1}');
  assert.deepStrictEqual(message.options, { headers: { 'X-Extra': 'yes' }, customProtocolIpcBlocked: true });
  assert.strictEqual(message.__SHELL_INVOKE_KEY__, key);
  assert.strictEqual(message.frameUrl, 'https://terminal.tovrel.com/app?x=1');

  internals.runCallback(message.callback, '1.0.0');
  assert.strictEqual(await first, '1.0.0');

  internals.invoke('second');
  await settle();
  assert.strictEqual(page.fetches.length, 1, 'no further attempt at the custom scheme');
  assert.strictEqual(page.posted.length, 2);
  assert.strictEqual(page.posted[1].cmd, 'second');
});

scenario('calls made before the router exists wait and keep their order', () => {
  const routerStatement = "native.defineProperty(internals, 'ipc', { value: native.freeze(route) });";
  let delayed = false;
  const page = openPage('host', (scripts) => scripts.map(({ world, source }) => {
    if (!source.includes(routerStatement)) return { world, source };
    delayed = true;
    return { world, source: source.replace(routerStatement, `window.makeRouter = () => { ${routerStatement} };`) };
  }), { fakeTimers: true });
  assert.ok(delayed, 'the router statement was found');
  const internals = page.window.__SHELL_INTERNALS__;
  assert.strictEqual(internals.ipc, undefined);
  internals.invoke('first');
  internals.invoke('second');
  page.clock.advance(10000);
  assert.deepStrictEqual(page.commands(), [], 'nothing is sent while there is no router');
  page.window.makeRouter();
  page.clock.advance(1000);
  assert.deepStrictEqual(page.commands(), ['first', 'second']);
  internals.invoke('third');
  assert.deepStrictEqual(page.commands(), ['first', 'second', 'third'], 'sent at once once the router exists');
});

scenario('a page callback that throws does not send its call again', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.reply = () => Promise.resolve(jsonReply(true, 'answer'));
  const callback = internals.transformCallback(() => { throw new Error('page bug'); }, true);
  internals.postMessage({ cmd: 'c', callback, error: internals.transformCallback(() => {}, true), payload: {} });
  await settle();
  await settle();
  assert.strictEqual(page.fetches.length, 1);
  assert.strictEqual(page.posted.length, 0);
  assert.deepStrictEqual(page.warnings, []);
  assert.deepStrictEqual(page.listenerErrors.map((error) => error.message), ['page bug'], 'reported on its own');
});

scenario('large calls wait, in order, until earlier ones leave room', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  const answers = [];
  page.reply = () => new Promise((resolve) => answers.push(() => resolve(jsonReply(false, 'refused'))));
  const body = page.run('new Uint8Array(64 * 1024 * 1024)');
  const settled = (call) => call.catch((reason) => reason);
  const calls = ['a', 'b', 'c', 'd'].map((name) => settled(internals.invoke(name, body)));
  const small = settled(internals.invoke('small'));
  assert.deepStrictEqual(page.commands(), ['a', 'b'], 'two bodies of 64 MiB fill the room');
  answers.shift()();
  assert.strictEqual(await calls[0], 'refused');
  assert.deepStrictEqual(page.commands(), ['a', 'b', 'c'], 'the next waiting call starts, and only it');
  answers.shift()();
  answers.shift()();
  assert.strictEqual(await calls[2], 'refused');
  assert.deepStrictEqual(page.commands(), ['a', 'b', 'c', 'd', 'small'], 'in the order they were made');
  for (const answer of answers) answer();
  assert.deepStrictEqual(await Promise.all([calls[1], calls[3], small]), ['refused', 'refused', 'refused']);
});

scenario('callbacks run once when asked and warn when missing', () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  const seen = [];
  const once = internals.transformCallback((data) => seen.push(['once', data]), true);
  const kept = internals.transformCallback((data) => seen.push(['kept', data]));
  internals.runCallback(once, 1);
  internals.runCallback(once, 2);
  internals.runCallback(kept, 3);
  internals.runCallback(kept, 4);
  assert.deepStrictEqual(seen, [['once', 1], ['kept', 3], ['kept', 4]]);
  assert.strictEqual(page.warnings.length, 1);
  assert.ok(page.warnings[0].includes(`callback id ${once}`), page.warnings[0]);
  assert.match(page.warnings[0], /reloaded/);
  internals.unregisterCallback(kept);
  assert.strictEqual(internals.callbacks.size, 0);
});

const region = (value, tag = 'div') => new FakeElement(tag, { 'data-shell-drag-region': value });
const plain = (tag = 'div', attributes = {}) => new FakeElement(tag, attributes);

scenario('presses on drag regions start dragging or maximize', () => {
  const cases = [
    ['marked element itself', [region('')], 'start_dragging'],
    ['marked true', [region('true')], 'start_dragging'],
    ['child of a shallow region', [plain(), region('')], null],
    ['child of a deep region', [plain('span'), region('deep')], 'start_dragging'],
    ['button in a deep region', [plain('button'), region('deep')], null],
    ['label in a deep region', [plain('label'), region('deep')], null],
    ['role button', [plain('span', { role: 'button' }), region('deep')], null],
    ['role presentation', [plain('span', { role: 'presentation' }), region('deep')], 'start_dragging'],
    ['tabindex -1 is not clickable', [plain('div', { tabindex: '-1' }), region('deep')], 'start_dragging'],
    ['tabindex 0 is clickable', [plain('div', { tabindex: '0' }), region('deep')], null],
    ['contenteditable false', [plain('div', { contenteditable: 'false' }), region('deep')], 'start_dragging'],
    ['contenteditable', [plain('div', { contenteditable: '' }), region('deep')], null],
    ['opted out inside a deep region', [region('false'), region('deep')], null],
    ['unknown value is skipped', [region('maybe'), region('deep')], 'start_dragging'],
    ['unknown value on a link still blocks', [region('maybe', 'a'), region('deep')], null],
    ['non-HTML target in a shallow region', [{ tagName: 'svg' }, region('')], null],
    ['non-HTML target in a deep region', [{ tagName: 'svg' }, region('deep')], 'start_dragging'],
    ['no region', [plain(), plain('body')], null],
    ['empty path', [], null],
  ];
  for (const [why, path, command] of cases) {
    const page = openPage('host');
    const event = page.fire('mousedown', { button: 0, detail: 1, clientX: 1, clientY: 1, path });
    assert.deepStrictEqual(page.commands(), command ? [`plugin:window|${command}`] : [], why);
    assert.strictEqual(event.defaultPrevented, command !== null, why);
    assert.strictEqual(event.stopped, command !== null, why);
  }

  const page = openPage('host');
  page.fire('mousedown', { button: 0, detail: 2, path: [region('')] });
  page.fire('mousedown', { button: 0, detail: 3, path: [region('')] });
  page.fire('mousedown', { button: 2, detail: 1, path: [region('')] });
  assert.deepStrictEqual(page.commands(), ['plugin:window|internal_toggle_maximize']);
  assert.strictEqual(page.listeners.mouseup, undefined, 'only macOS maximizes on release');
});

scenario('on macOS a double click maximizes on an unmoved release', () => {
  const page = openPage('macos');
  const path = [region('')];
  page.fire('mousedown', { button: 0, detail: 1, clientX: 5, clientY: 5, path });
  const second = page.fire('mousedown', { button: 0, detail: 2, clientX: 5, clientY: 5, path });
  assert.strictEqual(second.defaultPrevented, false);
  assert.deepStrictEqual(page.commands(), ['plugin:window|start_dragging']);
  page.fire('mouseup', { button: 0, detail: 2, clientX: 5, clientY: 5, path });
  assert.deepStrictEqual(page.commands(), ['plugin:window|start_dragging', 'plugin:window|internal_toggle_maximize']);

  page.fire('mousedown', { button: 0, detail: 2, clientX: 5, clientY: 5, path });
  page.fire('mouseup', { button: 0, detail: 2, clientX: 9, clientY: 5, path });
  page.fire('mouseup', { button: 0, detail: 2, clientX: 5, clientY: 5, path: [plain()] });
  assert.strictEqual(page.commands().length, 2, 'a moved pointer or a release outside the region does nothing');
});

scenario('print goes to the web view print command', () => {
  const page = openPage('host');
  const result = page.window.print();
  assert.strictEqual(typeof result.then, 'function');
  assert.deepStrictEqual(page.commands(), ['plugin:webview|print']);
});

scenario('zoom hotkeys step, reset and clamp the zoom level', () => {
  const page = openPage('tuned');
  const zoom = () => page.fetches.map((request) => JSON.parse(request.init.body).value);
  page.fire('keydown', { ctrlKey: true, key: '=' });
  page.fire('keydown', { ctrlKey: true, key: '+' });
  page.fire('keydown', { ctrlKey: false, key: '=' });
  page.fire('keydown', { ctrlKey: true, key: 'a' });
  page.fire('keydown', { ctrlKey: true, key: '0' });
  assert.deepStrictEqual(page.commands(), Array(3).fill('plugin:webview|set_webview_zoom'));
  assert.deepStrictEqual(zoom().map((value) => value.toFixed(1)), ['1.2', '1.4', '1.0']);

  for (let i = 0; i < 10; i += 1) page.fire('keydown', { ctrlKey: true, key: '-' });
  assert.strictEqual(zoom().at(-1), 0.2);
  for (let i = 0; i < 60; i += 1) page.fire('wheel', { ctrlKey: true, deltaY: -1 });
  assert.strictEqual(zoom().at(-1), 10);
  const wheel = page.fire('wheel', { ctrlKey: true, deltaY: 3 });
  assert.ok(wheel.defaultPrevented);
  assert.strictEqual(zoom().at(-1).toFixed(1), '9.8');
  const scroll = page.fire('wheel', { ctrlKey: false, deltaY: 3 });
  assert.ok(!scroll.defaultPrevented);
});

scenario('freezing the object prototype happens when asked', () => {
  const page = openPage('tuned');
  assert.strictEqual(page.run('Object.isFrozen(Object.prototype)'), true);
  assert.strictEqual(page.window.isShell, true);
});

// Whether a value holds the text anywhere a page could look, own or
// inherited, in keys or values, without running the page's getters.
function holdsText(value, text, seen = new Set()) {
  if (typeof value === 'string') return value.includes(text);
  if (value === null || (typeof value !== 'object' && typeof value !== 'function') || seen.has(value)) return false;
  seen.add(value);
  for (const name of Reflect.ownKeys(value)) {
    if (typeof name === 'string' && name.includes(text)) return true;
    const descriptor = Reflect.getOwnPropertyDescriptor(value, name);
    if ('value' in descriptor && holdsText(descriptor.value, text, seen)) return true;
  }
  return holdsText(Reflect.getPrototypeOf(value), text, seen);
}

scenario('a page that replaces globals and prototypes never sees the key', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.reply = () => Promise.reject(new TypeError('Load failed'));
  page.run(tools.pages.hostileScript);
  const payload = page.run('({ nested: { value: 1 }, list: [1, 2] })');
  internals.invoke('plugin:app|version', payload, page.run("({ headers: { 'X-Page': 'p' } })"));
  await settle();
  await settle();
  internals.invoke('plugin:app|name', page.run('new Uint8Array([1, 2])'));
  await settle();

  assert.strictEqual(page.fetches.length, 1, 'the bridge used the fetch it took at document start');
  assert.strictEqual(page.fetches[0].init.headers['Shell-Invoke-Key'], key);
  assert.deepStrictEqual(page.unhandled.map(String), []);
  assert.strictEqual(page.posted.length, 2, 'the bridge posted to the handler it took at document start');
  for (const message of page.posted) assert.strictEqual(message.__SHELL_INVOKE_KEY__, key);
  assert.deepStrictEqual(JSON.parse(page.posted[1].serializedPayload), [1, 2]);
  const { caught } = page.window.hostile;
  assert.ok(caught.length > 0, 'the page did catch its own values');
  assert.ok(!holdsText(caught, key), 'the key reached page code');
});

scenario('the envelope is always JSON the host can read', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.reply = () => Promise.reject(new TypeError('Load failed'));
  internals.invoke('first');
  await settle();
  internals.invoke('a\ud800b', { text: 'lone \udc00' }, { headers: { 'X-\ud800': '\udfff' } });
  internals.invoke('nothing', page.run('() => 1'));
  internals.invoke('deep', page.run('JSON.parse("[".repeat(1100) + "]".repeat(1100))'));
  const [, lone, nothing, deep] = page.posted;
  assert.strictEqual(lone.cmd, 'a\ufffdb', 'lone surrogates in the command become U+FFFD');
  assert.deepStrictEqual(lone.options.headers, { 'X-\ufffd': '\ufffd' });
  assert.strictEqual(lone.serializedPayload, '{"text":"lone \\udc00"}', 'the payload keeps its own escapes');
  assert.strictEqual(nothing.serializedPayload, '');
  assert.strictEqual(deep.serializedPayload.length, 2200);
});

scenario('a call past the size limit is refused in the page with the host\'s words', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  const big = 'x'.repeat(64 * 1024 * 1024);
  const refusal = 'a page call larger than 64 MiB is refused';
  await assert.rejects(internals.invoke('big', big), (reason) => reason === refusal);
  await assert.rejects(internals.invoke('raw', page.run('new Uint8Array(64 * 1024 * 1024 + 1)')),
    (reason) => reason === refusal);
  assert.strictEqual(page.fetches.length, 0, 'nothing was sent');
  page.reply = () => Promise.reject(new TypeError('Load failed'));
  internals.invoke('first');
  await settle();
  await assert.rejects(internals.invoke('big', big), (reason) => reason === refusal);
  assert.strictEqual(page.posted.length, 1, 'only the small call was posted');
});

// A frame that reopens the top document makes the engine run the set again
// in the same globals, after page code has replaced what it likes.
scenario('a second run of the scripts in the same globals runs nothing and the bridge still answers', async () => {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.reply = () => Promise.resolve(jsonReply(false, 'refused'));
  page.run(tools.pages.hostileScript);
  page.run('JSON.parse = (text) => { hostile.caught.push(text); return JSON.parse; };');
  const secondRun = [];
  for (const script of page.scripts) {
    try {
      page.start([script]);
      secondRun.push('ran');
    } catch (error) {
      secondRun.push(error.name);
    }
  }
  assert.deepStrictEqual(secondRun, page.scripts.map(() => 'SyntaxError'), 'each stopped at its marker');
  assert.strictEqual(page.window.__SHELL_INTERNALS__, internals);
  await assert.rejects(internals.invoke('plugin:window|title'), (reason) => reason === 'refused');
  assert.strictEqual(page.fetches.length, 1, 'one request per call, not one per run');
  assert.ok(!holdsText(page.window.hostile.caught, key), 'the key reached page code');
});

scenario('no bridge function gives its caller or arguments away', () => {
  const page = openPage('host');
  const outcome = page.run(`(() => {
    const internals = window.__SHELL_INTERNALS__;
    const functions = [internals.invoke, internals.postMessage, internals.ipc, internals.runCallback,
      internals.transformCallback, window.ipc.postMessage, window.print,
      window.__internal_unstable_listeners_function_id__];
    return functions.map((fn) => {
      try {
        return fn.caller === undefined && fn.arguments === undefined ? 'open' : 'given away';
      } catch (error) {
        return error.name;
      }
    });
  })()`);
  assert.deepStrictEqual([...outcome], Array(8).fill('TypeError'));

  // A sloppy page getter that the bridge calls learns nothing of its caller.
  page.reply = () => new Promise(() => {});
  const seen = page.run(`(() => {
    const seen = [];
    const options = {};
    Object.defineProperty(options, 'headers', { get: function headers() { seen.push(headers.caller); return {}; } });
    window.__SHELL_INTERNALS__.invoke('plugin:window|title', {}, options);
    return seen;
  })()`);
  assert.deepStrictEqual([...seen], [null]);
});
