// The keys the local terminal's page keeps from the shell, driven through the key
// handler the page gives xterm.js, with a terminal that records what it is asked to
// do and a storage like the page's.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  DEFAULT_FONT_SIZE,
  FONT_SIZE_ITEM,
  LARGEST_FONT_SIZE,
  SMALLEST_FONT_SIZE,
  keepPageKeys,
  storedFontSize,
} from "../page/shortcuts.js";

class FakeStorage {
  #items = new Map();
  getItem(name) {
    return this.#items.get(name) ?? null;
  }
  setItem(name, value) {
    this.#items.set(name, String(value));
  }
  removeItem(name) {
    this.#items.delete(name);
  }
}

// A page as keepPageKeys() sees it, which notes every call made to its terminal.
function fakePage(fontSize = DEFAULT_FONT_SIZE) {
  const calls = [];
  const terminal = {
    options: { fontSize },
    scrollPages: (pages) => calls.push(`scrollPages(${pages})`),
    scrollToTop: () => calls.push("scrollToTop()"),
    scrollToBottom: () => calls.push("scrollToBottom()"),
  };
  const page = { terminal, storage: new FakeStorage(), refit: () => calls.push("refit()") };
  return { page, calls, handle: keepPageKeys(page) };
}

// Presses `keys` ("shift+PageUp", "ctrl+="), each down then up, and gives what the
// handler answered for each event and whether the page stopped the browser's default.
function press(handle, keys) {
  const [key, ...modifiers] = keys.split("+").reverse();
  const answers = [];
  let prevented = false;
  for (const type of ["keydown", "keyup"]) {
    const event = { type, key: key || "+", preventDefault: () => (prevented = true) };
    for (const modifier of ["shift", "ctrl", "alt", "meta"]) event[`${modifier}Key`] = modifiers.includes(modifier);
    answers.push(handle(event));
  }
  return { toShell: answers.every(Boolean), kept: answers.every((answer) => !answer), prevented };
}

test("Shift with Page Up/Down and Home/End moves through the scrollback, once per press", () => {
  const cases = [
    ["shift+PageUp", "scrollPages(-1)"],
    ["shift+PageDown", "scrollPages(1)"],
    ["shift+Home", "scrollToTop()"],
    ["shift+End", "scrollToBottom()"],
  ];
  for (const [keys, call] of cases) {
    const { calls, handle } = fakePage();
    const { kept, prevented } = press(handle, keys);
    assert.ok(kept, `${keys} reached the shell`);
    assert.ok(prevented, keys);
    assert.deepEqual(calls, [call], keys);
  }
});

test("every other key goes to the shell untouched", () => {
  const keys = [
    "PageUp", "End", "ctrl+PageUp", "alt+shift+PageUp", "ctrl+shift+Home", "shift+a", "shift+ArrowUp",
    "ctrl+c", "ctrl+d", "ctrl+w", "ctrl+shift+0", "alt+=", "ctrl+alt+-", "meta+0", "=", "-", "0", "F10", "alt+f",
  ];
  for (const key of keys) {
    const { page, calls, handle } = fakePage();
    const { toShell, prevented } = press(handle, key);
    assert.ok(toShell, `${key} was kept from the shell`);
    assert.ok(!prevented, key);
    assert.deepEqual(calls, [], key);
    assert.equal(page.terminal.options.fontSize, DEFAULT_FONT_SIZE, key);
  }
});

test("Ctrl with plus and minus steps the font size, refits, and keeps it for the next visit", () => {
  const { page, calls, handle } = fakePage();
  // "+" is Shift+= on some layouts and a key of its own on others and the keypad.
  for (const keys of ["ctrl+=", "ctrl+shift++", "ctrl++", "ctrl+-"]) assert.ok(press(handle, keys).kept, keys);
  assert.equal(page.terminal.options.fontSize, DEFAULT_FONT_SIZE + 2);
  assert.deepEqual(calls, Array(4).fill("refit()"));
  assert.equal(storedFontSize(page.storage), DEFAULT_FONT_SIZE + 2);

  assert.ok(press(handle, "ctrl+0").kept);
  assert.equal(page.terminal.options.fontSize, DEFAULT_FONT_SIZE);
  assert.equal(page.storage.getItem(FONT_SIZE_ITEM), null, "the default is kept by keeping nothing");
});

test("the font size stops at the smallest and the largest", () => {
  for (const [start, keys, end] of [
    [SMALLEST_FONT_SIZE + 1, "ctrl+-", SMALLEST_FONT_SIZE],
    [LARGEST_FONT_SIZE - 1, "ctrl+=", LARGEST_FONT_SIZE],
  ]) {
    const { page, handle } = fakePage(start);
    for (let times = 0; times < 5; ++times) press(handle, keys);
    assert.equal(page.terminal.options.fontSize, end, keys);
    assert.equal(storedFontSize(page.storage), end, keys);
  }
});

test("a kept font size that the page would not have chosen gives the default", () => {
  const kept = [
    [null, DEFAULT_FONT_SIZE],
    ["20", 20],
    [String(SMALLEST_FONT_SIZE), SMALLEST_FONT_SIZE],
    [String(LARGEST_FONT_SIZE), LARGEST_FONT_SIZE],
    [String(SMALLEST_FONT_SIZE - 1), DEFAULT_FONT_SIZE],
    [String(LARGEST_FONT_SIZE + 1), DEFAULT_FONT_SIZE],
    ["", DEFAULT_FONT_SIZE],
    ["abc", DEFAULT_FONT_SIZE],
    ["20.5", DEFAULT_FONT_SIZE],
    ["0x14", DEFAULT_FONT_SIZE],
    [" 20", DEFAULT_FONT_SIZE],
    ["-20", DEFAULT_FONT_SIZE],
    ["1e1", DEFAULT_FONT_SIZE],
  ];
  for (const [text, size] of kept) {
    const storage = new FakeStorage();
    if (text !== null) storage.setItem(FONT_SIZE_ITEM, text);
    assert.equal(storedFontSize(storage), size, JSON.stringify(text));
  }
});
