const osName = __TEMPLATE_os_name__;
const attribute = 'data-shell-drag-region';
const clickableTags = new Set(['A', 'BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY']);
const clickableRoles = new Set(['button', 'link', 'menuitem', 'tab', 'checkbox', 'radio', 'switch', 'option']);
const knownValues = new Set(['', 'true', 'false', 'deep']);

function isClickable(element) {
  if (clickableTags.has(element.tagName)) return true;
  const editable = element.getAttribute('contenteditable');
  if (editable !== null && editable !== 'false') return true;
  const tabIndex = element.getAttribute('tabindex');
  if (tabIndex !== null && tabIndex !== '-1') return true;
  return clickableRoles.has(element.getAttribute('role'));
}

// The nearest element with a decisive answer wins: a clickable element keeps
// its own clicks, "false" opts a subtree out, "deep" opts a whole subtree in
// and a bare or "true" mark covers presses on the marked element only.
function isDragRegion(event) {
  const path = event.composedPath();
  for (const element of path) {
    if (!(element instanceof HTMLElement)) continue;
    let value = element.getAttribute(attribute);
    if (value !== null && !knownValues.has(value)) value = null;
    if (value === null) {
      if (isClickable(element)) return false;
      continue;
    }
    if (value === 'false') return false;
    if (value === 'deep') return true;
    return element === path[0];
  }
  return false;
}

function invokeWindowCommand(command) {
  window.__SHELL_INTERNALS__.invoke('plugin:window|' + command);
}

// On macOS a double click maximizes on release, and only when the pointer
// has not moved since the press.
let doubleClickPosition = null;

window.addEventListener('mousedown', (event) => {
  if (event.button !== 0 || (event.detail !== 1 && event.detail !== 2) || !isDragRegion(event)) return;
  if (osName === 'macos' && event.detail === 2) {
    doubleClickPosition = { x: event.clientX, y: event.clientY };
    return;
  }
  event.preventDefault();
  event.stopImmediatePropagation();
  invokeWindowCommand(event.detail === 2 ? 'internal_toggle_maximize' : 'start_dragging');
});

if (osName === 'macos') {
  window.addEventListener('mouseup', (event) => {
    if (event.button !== 0 || event.detail !== 2 || doubleClickPosition === null) return;
    const unmoved = event.clientX === doubleClickPosition.x && event.clientY === doubleClickPosition.y;
    if (unmoved && isDragRegion(event)) invokeWindowCommand('internal_toggle_maximize');
  });
}
