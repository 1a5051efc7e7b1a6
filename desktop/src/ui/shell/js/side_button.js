// Replays a mouse back or forward button as a DOM mouse event on the element
// under the pointer. Its completion value tells the host whether the page let
// the default action (history navigation) happen.
(function () {
  const press = __TEMPLATE_press__;
  const target = document.elementFromPoint(press.x, press.y) || document.documentElement;
  const event = new MouseEvent(press.type, {
    bubbles: true,
    cancelable: true,
    composed: true,
    button: press.button,
    buttons: press.buttons,
    clientX: press.x,
    clientY: press.y,
    screenX: press.screenX,
    screenY: press.screenY,
    detail: press.detail,
    ctrlKey: press.ctrlKey,
    metaKey: press.metaKey,
    shiftKey: press.shiftKey,
    altKey: press.altKey,
  });
  // MouseEvent's constructor takes no page or layer coordinates; pages read
  // them as plain properties, so they are set on the event itself.
  const positions = {
    x: press.x, y: press.y,
    layerX: press.x, layerY: press.y,
    pageX: press.x + window.scrollX, pageY: press.y + window.scrollY,
  };
  for (const [name, value] of Object.entries(positions)) {
    Object.defineProperty(event, name, { value });
  }
  return target.dispatchEvent(event);
})();
