'use strict';
// Runs scenarios against the page scripts in fake documents under node:
//   node fake_page.js <scenarios.js> <pages.json>
// pages.json maps a page name to its ordered script sources, and may hold
// further scripts for the scenarios to run. Every scenario gets a fresh
// document, the way a reload gives a page fresh bridge state.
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
    listeners: {},
    reply: () => new Promise(() => {}),
    clock: fakeTimers ? fakeClock() : null,
  };
  const timers = page.clock || { setTimeout, setInterval, clearTimeout, clearInterval };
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
    crypto: webcrypto,
    HTMLElement: FakeElement,
    Response,
    location: { href: 'https://terminal.tovrel.com/app?x=1' },
  });
  page.window = vm.runInContext('globalThis.window = globalThis', context);
  page.window.webkit = { messageHandlers: { ipc: { postMessage: (text) => page.posted.push(JSON.parse(text)) } } };
  page.window.fetch = (url, init) => {
    page.fetches.push({ url, init });
    return page.reply(url, init);
  };
  page.window.addEventListener = (type, listener) => (page.listeners[type] ||= []).push(listener);
  page.run = (source) => vm.runInContext(source, context);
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
  for (const source of transform(pages[name])) vm.runInContext(source, context);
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
