'use strict';
// Runs scenarios against the page scripts in fake documents under node:
//   node fake_page.js <scenarios.js> <pages.json>
// pages.json maps a page name to its ordered scripts, each a source for the
// page's world or {world, source}, and may hold further scripts for the
// scenarios to run. Every scenario gets a fresh document, the way a reload
// gives a page fresh bridge state. A document has the page's script world
// and the bridge's, each a context of its own, which meet only on the
// window's visual viewport, as in the engine: values cross it as copies.
const fs = require('fs');
const vm = require('vm');
// Node 18, Debian 12's, has Web Crypto only as a module, not as a global.
const { webcrypto } = require('crypto');

const [scenarioFile, pagesFile] = process.argv.slice(2);
const pages = JSON.parse(fs.readFileSync(pagesFile, 'utf8'));

let current = null;
process.on('unhandledRejection', (reason) => {
  if (current) current.unhandled.push(reason);
});

class FakeElement {
  constructor(tagName, attributes = {}) {
    this.tagName = tagName.toUpperCase();
    this.attributes = attributes;
  }
  getAttribute(name) {
    return Object.prototype.hasOwnProperty.call(this.attributes, name) ? this.attributes[name] : null;
  }
}

// Copies a value into the realm the function is made in, as the engine's
// structured clone does between script worlds.
const cloneSource = `(function clone(value) {
  if (value === null || typeof value !== 'object') return value;
  const tag = Object.prototype.toString.call(value).slice(8, -1);
  if (tag === 'ArrayBuffer') return new Uint8Array(new Uint8Array(value)).buffer;
  if (ArrayBuffer.isView(value)) {
    const bytes = new Uint8Array(value.byteLength);
    bytes.set(new Uint8Array(value.buffer, value.byteOffset, value.byteLength));
    return tag === 'DataView' ? new DataView(bytes.buffer) : new globalThis[tag](bytes.buffer);
  }
  if (Array.isArray(value)) return value.map(clone);
  const copy = {};
  for (const name of Object.keys(value)) copy[name] = clone(value[name]);
  return copy;
})`;

// The event classes of one world, and its view of the shared channel.
function eventWorld(context, channel, listenerFailed) {
  const clone = vm.runInContext(cloneSource, context);
  class FakeEventTarget {
    addEventListener(type, listener) {
      channel.push({ type, listener, world });
    }
    dispatchEvent(event) {
      for (const entry of [...channel]) {
        if (entry.type !== event.type) continue;
        const detail = entry.world === world ? event.detail : entry.world.clone(event.detail);
        // As in the engine, a listener that throws stops neither the others
        // nor the dispatcher; the error is reported on its own.
        try {
          entry.listener(new entry.world.CustomEvent(event.type, { detail }));
        } catch (error) {
          listenerFailed(error);
        }
      }
      return true;
    }
  }
  class FakeCustomEvent {
    #detail;
    constructor(type, init) {
      this.type = type;
      this.#detail = init ? init.detail : null;
    }
    get detail() {
      return this.#detail;
    }
  }
  const world = { clone, EventTarget: FakeEventTarget, CustomEvent: FakeCustomEvent };
  world.channelTarget = new FakeEventTarget();
  return world;
}

function jsonReply(ok, body) {
  return new Response(JSON.stringify(body), {
    headers: { 'Content-Type': 'application/json', 'Shell-Response': ok ? 'ok' : 'error' },
  });
}

// Timers that fire only when the scenario moves the clock on, in the order of
// their times, so that a scenario about what a page script does over time
// needs no real waiting and no margins.
function fakeClock() {
  let now = 0;
  let nextId = 1;
  const timers = new Map();
  const start = (callback, delay, every) => {
    const id = nextId++;
    timers.set(id, { at: now + Math.max(0, Number(delay) || 0), callback, every });
    return id;
  };
  const stop = (id) => timers.delete(id);
  return {
    setTimeout: (callback, delay) => start(callback, delay, null),
    setInterval: (callback, delay) => start(callback, delay, Math.max(1, Number(delay) || 0)),
    clearTimeout: stop,
    clearInterval: stop,
    // Runs every timer due within the next `milliseconds`, each at its time.
    advance(milliseconds) {
      const end = now + milliseconds;
      for (;;) {
        let due = null;
        for (const [id, timer] of timers) {
          if (timer.at <= end && (due === null || timer.at < due[1].at)) due = [id, timer];
        }
        if (due === null) break;
        const [id, timer] = due;
        now = timer.at;
        if (timer.every === null) timers.delete(id);
        else timer.at += timer.every;
        timer.callback();
      }
      now = end;
    },
  };
}

// A document with the named page's scripts loaded, after the optional
// transform of their sources. Requests to the custom scheme stay pending
// unless the scenario sets page.reply. With `fakeTimers`, the page's timers
// run on page.clock instead of real time.
function openPage(name, transform = (sources) => sources, { fakeTimers = false } = {}) {
  const page = {
    fetches: [],
    posted: [],
    warnings: [],
    errors: [],
    unhandled: [],
    listenerErrors: [],
    listeners: {},
    reply: () => new Promise(() => {}),
    clock: fakeTimers ? fakeClock() : null,
  };
  const timers = page.clock || { setTimeout, setInterval, clearTimeout, clearInterval };
  const channel = [];
  const makeWorld = () => {
    const context = vm.createContext({
      console: {
        warn: (...parts) => page.warnings.push(parts.map(String).join(' ')),
        error: (...parts) => page.errors.push(parts.map(String).join(' ')),
        log: console.log,
      },
      setInterval: timers.setInterval,
      clearInterval: timers.clearInterval,
      setTimeout: timers.setTimeout,
      clearTimeout: timers.clearTimeout,
      Headers,
      Crypto: webcrypto.constructor,
      crypto: webcrypto,
      HTMLElement: FakeElement,
      Response,
      location: { href: 'https://terminal.tovrel.com/app?x=1' },
    });
    const events = eventWorld(context, channel, (error) => page.listenerErrors.push(error));
    const window = vm.runInContext('globalThis.window = globalThis', context);
    window.EventTarget = events.EventTarget;
    window.CustomEvent = events.CustomEvent;
    window.visualViewport = events.channelTarget;
    return { context, window };
  };
  const pageWorld = makeWorld();
  const bridgeWorld = makeWorld();
  const contextOf = (world) => (world ? bridgeWorld.context : pageWorld.context);
  page.window = pageWorld.window;
  bridgeWorld.window.webkit = {
    messageHandlers: { ipc: { postMessage: (text) => page.posted.push(JSON.parse(text)) } },
  };
  bridgeWorld.window.fetch = (url, init) => {
    page.fetches.push({ url, init });
    return page.reply(url, init);
  };
  page.window.addEventListener = (type, listener) => (page.listeners[type] ||= []).push(listener);
  page.run = (source) => vm.runInContext(source, pageWorld.context);
  // Runs the page's scripts, each in its world, as a document start does.
  page.start = (scripts) => {
    for (const script of scripts) {
      const { world, source } = typeof script === 'string' ? { world: '', source: script } : script;
      vm.runInContext(source, contextOf(world));
    }
  };
  page.fire = (type, fields) => {
    const event = {
      ...fields,
      defaultPrevented: false,
      stopped: false,
      composedPath: () => fields.path || [],
      preventDefault() { this.defaultPrevented = true; },
      stopImmediatePropagation() { this.stopped = true; },
    };
    for (const listener of page.listeners[type] || []) listener(event);
    return event;
  };
  page.commands = () => page.fetches.map((request) => decodeURIComponent(request.url.replace('ipc://localhost/', '')));
  page.scripts = transform(pages[name]);
  page.start(page.scripts);
  current = page;
  return page;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

const scenarios = [];
const scenario = (name, body) => scenarios.push({ name, body });
const tools = { openPage, jsonReply, settle, FakeElement, pages, assert: require('assert') };
vm.runInThisContext(`(function (scenario, tools) {${fs.readFileSync(scenarioFile, 'utf8')}\n})`)(scenario, tools);

(async () => {
  let failures = 0;
  for (const { name, body } of scenarios) {
    try {
      await body();
      console.log(`ok ${name}`);
    } catch (error) {
      failures += 1;
      console.log(`FAILED ${name}\n${error && error.stack ? error.stack : error}`);
    }
  }
  console.log(`${scenarios.length - failures} of ${scenarios.length} scenarios passed`);
  process.exit(failures === 0 && scenarios.length > 0 ? 0 : 1);
})();
