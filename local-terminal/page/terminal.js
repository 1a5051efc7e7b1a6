// The local terminal's page: xterm.js fitted to the window, joined to a shell in a
// pseudo-terminal of the server's over a WebSocket. Keys go out as binary messages
// of UTF-8, the terminal's size as a text message {"columns": C, "rows": R}, and
// everything the shell writes comes back as binary messages. Characters take the
// cells of Unicode 11, as the shell's C library counts them: an emoji or a CJK
// character takes two. A screen reader reads the text from rows that xterm.js keeps
// in the document for it.
import { Terminal } from "/xterm/xterm.mjs";
import { FitAddon } from "/xterm/addon-fit.mjs";
import { Unicode11Addon } from "/xterm/addon-unicode11.mjs";
import { keepPageKeys, storedFontSize } from "/shortcuts.js";

const container = document.getElementById("terminal");
const terminal = new Terminal({
  fontFamily: "monospace",
  fontSize: storedFontSize(localStorage),
  scrollback: 5000,
  screenReaderMode: true,
  // The Unicode version switch is one of xterm.js's proposed interfaces.
  allowProposedApi: true,
});
const fit = new FitAddon();
terminal.loadAddon(fit);
terminal.loadAddon(new Unicode11Addon());
terminal.unicode.activeVersion = "11";
terminal.attachCustomKeyEventHandler(keepPageKeys({ terminal, storage: localStorage, refit: () => fit.fit() }));
terminal.open(container);
fit.fit();
// Full screen, a resized window or a late web font: every change of the box refits
// the terminal, and a new size goes on to the shell through onResize.
new ResizeObserver(() => fit.fit()).observe(container);

const encoder = new TextEncoder();
let socket = null;
// What the user typed while the session was still connecting.
let pending = [];

function send(message) {
  if (socket?.readyState === WebSocket.OPEN) socket.send(message);
  else if (socket?.readyState === WebSocket.CONNECTING) pending.push(message);
}

function connect() {
  const address = new URL("/session", location.href);
  address.protocol = "ws:";
  // The shell starts at the size it will be shown at, rather than being resized at once.
  address.search = new URLSearchParams({ columns: terminal.cols, rows: terminal.rows });
  socket = new WebSocket(address);
  socket.binaryType = "arraybuffer";
  socket.onopen = () => {
    for (const message of pending) socket.send(message);
    pending = [];
  };
  socket.onmessage = (event) => terminal.write(new Uint8Array(event.data));
  socket.onclose = (event) => {
    socket = null;
    pending = [];
    const why = event.reason || "The connection to the terminal server was lost";
    terminal.write(`\r\n\x1b[2m[${why}. Press Enter for a new session.]\x1b[0m\r\n`);
  };
}

terminal.onData((data) => {
  if (socket === null) {
    if (data === "\r") connect();
    return;
  }
  send(encoder.encode(data));
});
// Some mouse reports are single bytes that are not UTF-8 text.
terminal.onBinary((data) => send(Uint8Array.from(data, (character) => character.charCodeAt(0))));
terminal.onResize(({ cols, rows }) => send(JSON.stringify({ columns: cols, rows })));

terminal.focus();
connect();
