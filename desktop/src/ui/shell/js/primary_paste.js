// Pastes the primary selection's text into whatever has the keyboard, as the
// engine pastes the clipboard: a paste event that carries the text, and, when
// the page lets it through, the text put into the focused text field. Pages
// that take pasted text themselves, as terminals do, cancel or stop the
// event. Evaluates to what became of the text.
(function () {
  const text = __TEMPLATE_text__;
  const target = document.activeElement || document.body;
  if (target === null) return "nowhere";
  const clipboardData = new DataTransfer();
  clipboardData.setData("text/plain", text);
  const paste = new ClipboardEvent("paste", { bubbles: true, cancelable: true, composed: true, clipboardData });
  if (!target.dispatchEvent(paste) || paste.cancelBubble) return "page";
  const isTextField =
    target instanceof HTMLTextAreaElement ||
    (target instanceof HTMLInputElement && ["text", "search", "url", "tel", "email", "password"].includes(target.type));
  if (isTextField && !target.readOnly && !target.disabled) {
    target.setRangeText(text, target.selectionStart, target.selectionEnd, "end");
    target.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertFromPaste", data: text }));
    return "field";
  }
  if (target.isContentEditable && document.execCommand("insertText", false, text)) return "field";
  return "nowhere";
})();
