// The keys the page keeps from the shell, as desktop terminals keep them: Shift with
// Page Up/Down or Home/End moves through the scrollback, where the shell would print
// the escape sequences as text, and Ctrl with plus, minus or 0 sizes the text. The
// host holds the page's zoom fixed, so the page sizes the terminal's font itself and
// keeps the choice in its storage for the next visit.

export const DEFAULT_FONT_SIZE = 15;
export const SMALLEST_FONT_SIZE = 6;
export const LARGEST_FONT_SIZE = 48;
export const FONT_SIZE_ITEM = "fontSize";

const scrolling = {
  PageUp: ({ terminal }) => terminal.scrollPages(-1),
  PageDown: ({ terminal }) => terminal.scrollPages(1),
  Home: ({ terminal }) => terminal.scrollToTop(),
  End: ({ terminal }) => terminal.scrollToBottom(),
};
// Plus is Shift+= on many layouts, and "=" is the key the user sees it on.
const sizing = { "+": 1, "=": 1, "-": -1 };

function clamped(size) {
  return Math.min(LARGEST_FONT_SIZE, Math.max(SMALLEST_FONT_SIZE, size));
}

// The font size kept in `storage`, or the default when none is kept or what is kept
// is no size the page would have chosen.
export function storedFontSize(storage) {
  const text = storage.getItem(FONT_SIZE_ITEM) ?? "";
  const size = Number(text);
  return /^[0-9]{1,2}$/.test(text) && clamped(size) === size ? size : DEFAULT_FONT_SIZE;
}

function setFontSize({ terminal, storage, refit }, size) {
  terminal.options.fontSize = size;
  // The terminal's box keeps its size, so no resize observer hears of the change.
  refit();
  if (size === DEFAULT_FONT_SIZE) storage.removeItem(FONT_SIZE_ITEM);
  else storage.setItem(FONT_SIZE_ITEM, String(size));
}

// What `event` does to the terminal when the page keeps it, else null.
function actionFor(event) {
  if (event.altKey || event.metaKey) return null;
  if (event.shiftKey && !event.ctrlKey) return scrolling[event.key] ?? null;
  if (!event.ctrlKey) return null;
  if (event.key === "0" && !event.shiftKey) return (page) => setFontSize(page, DEFAULT_FONT_SIZE);
  const step = sizing[event.key];
  if (step === undefined) return null;
  return (page) => setFontSize(page, clamped(page.terminal.options.fontSize + step));
}

// The terminal's key handler: false for a key the page keeps, which it acts on as
// the key goes down; true for every other key, which goes on to the shell. `page`
// holds the terminal, the storage that keeps its font size, and refit(), which fits
// the terminal to its box again.
export function keepPageKeys(page) {
  return (event) => {
    const action = actionFor(event);
    if (action === null) return true;
    if (event.type === "keydown") {
      // Ctrl+minus and the like would otherwise reach the web view as zoom keys.
      event.preventDefault();
      action(page);
    }
    return false;
  };
}
