// Scenarios for listening and delivery in a page; run by fake_page.js.
const { openPage, pages, assert } = tools;
const scripts = pages.events;
// Objects made in the page belong to its realm; compare their JSON forms.
const plainData = (value) => JSON.parse(JSON.stringify(value));

function pageWithHandlers(handlerIds) {
  const page = openPage('host');
  const internals = page.window.__SHELL_INTERNALS__;
  page.received = [];
  for (const handlerId of handlerIds) {
    internals.callbacks.set(handlerId, (event) => page.received.push({ handlerId, event }));
  }
  return page;
}

scenario('listened events reach every listener once, each with its own id', () => {
  const page = pageWithHandlers([77, 78]);
  page.run(scripts.listen_window_5);
  page.run(scripts.listen_any_6);
  const table = page.window.__internal_unstable_listeners_object_id__;
  assert.deepStrictEqual(plainData(table.ping[5]),
    { target: { kind: 'Window', label: 'main' }, handlerId: 77 });

  page.run(scripts.deliver_ping_5_6);
  assert.deepStrictEqual(plainData(page.received.map(({ handlerId, event }) => [handlerId, event])), [
    [77, { event: 'ping', payload: { n: 1 }, id: 5 }],
    [78, { event: 'ping', payload: { n: 1 }, id: 6 }],
  ]);
  assert.notStrictEqual(page.received[0].event, page.received[1].event);
  assert.deepStrictEqual(page.warnings, []);
});

scenario('unregistering removes the table entry and its callback', () => {
  const page = pageWithHandlers([77, 78]);
  page.run(scripts.listen_window_5);
  page.run(scripts.listen_any_6);
  page.window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('ping', 5);
  page.window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('ping', 5);
  page.window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('never', 1);
  const internals = page.window.__SHELL_INTERNALS__;
  assert.strictEqual(internals.callbacks.has(77), false);
  assert.strictEqual(internals.callbacks.has(78), true);

  page.run(scripts.deliver_ping_5_6);
  assert.deepStrictEqual(page.received.map(({ handlerId }) => handlerId), [78]);
  assert.deepStrictEqual(page.warnings, []);
});

scenario('events that no listener of this document knows do nothing', () => {
  const fresh = pageWithHandlers([]);
  fresh.run(scripts.deliver_ping_5_6);
  fresh.run(scripts.deliver_constructor_9);
  assert.deepStrictEqual(fresh.warnings, []);
  assert.deepStrictEqual(fresh.errors, []);

  const page = pageWithHandlers([79]);
  page.run(scripts.listen_any_6);
  page.run(scripts.deliver_constructor_9);
  assert.deepStrictEqual(page.received, [], 'names of Object.prototype are not listeners');
  page.run(scripts.listen_constructor_9);
  page.run(scripts.deliver_constructor_9);
  assert.deepStrictEqual(plainData(page.received.map(({ event }) => event)),
    [{ event: 'constructor', payload: null, id: 9 }]);
});

scenario('the listener table cannot be replaced by the page', () => {
  const page = pageWithHandlers([77]);
  page.run(scripts.listen_window_5);
  page.run('window.__internal_unstable_listeners_object_id__ = {}; window.__internal_unstable_listeners_function_id__ = null;');
  page.run(scripts.deliver_ping_5_6);
  assert.deepStrictEqual(page.received.map(({ handlerId }) => handlerId), [77]);
});
