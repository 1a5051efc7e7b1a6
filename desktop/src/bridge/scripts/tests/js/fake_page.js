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

// A document with the named page's scripts loaded, after the optional
// transform of their sources. Requests to the custom scheme stay pending
// unless the scenario sets page.reply.
function openPage(name, transform = (sources) => sources) {
  const page = {
    fetches: [],
    posted: [],
    warnings: [],
    errors: [],
    unhandled: [],
    listeners: {},
    reply: () => new Promise(() => {}),
  };
  const context = vm.createContext({
    console: {
      warn: (...parts) => page.warnings.push(parts.map(String).join(' ')),
      error: (...parts) => page.errors.push(parts.map(String).join(' ')),
      log: console.log,
    },
    setInterval,
    clearInterval,
    setTimeout,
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
