((indexOf, slice) => {
  // Calls and answers cross between the page's world and the bridge's as text
  // wherever they can: the engine copies an object from one world into the
  // other by serialising it, a string it hands over as it is. A call is its
  // fields, each as its length, a colon and its text, then its body; an
  // answer is its kind ("j" for JSON text, "t" for text), its id as a field,
  // then its text. `indexOf(text, search, from)` and `slice(text, start, end)`
  // are the engine's own string methods, taken before any page script runs
  // and called as plain functions: every call and answer passes through here,
  // so nothing here allocates more than the strings it returns.
  const NativeNumber = Number;
  const notACall = () => new TypeError('not a call of the bridge');
  const field = (text) => text.length + ':' + text;
  const idText = (id) => (typeof id === 'number' ? 'n' + id : 's' + id);
  const idOf = (text) => (text[0] === 'n' ? NativeNumber(slice(text, 1)) : slice(text, 1));

  // Where the field that `fieldAt` read last ends.
  let fieldEnd = 0;
  function fieldAt(text, at) {
    const colon = indexOf(text, ':', at);
    const length = NativeNumber(slice(text, at, colon));
    if (colon < 0 || !(length >= 0)) throw notACall();
    fieldEnd = colon + 1 + length;
    return slice(text, colon + 1, fieldEnd);
  }

  return {
    packCall: (cmd, callback, error, headersJson, body) =>
      field(cmd) + field(idText(callback)) + field(idText(error)) + field(headersJson) + body,
    unpackCall(text) {
      const cmd = fieldAt(text, 0);
      const callback = idOf(fieldAt(text, fieldEnd));
      const error = idOf(fieldAt(text, fieldEnd));
      const headersJson = fieldAt(text, fieldEnd);
      return { cmd, callback, error, headersJson, body: slice(text, fieldEnd) };
    },
    packAnswer: (id, isJson, text) => (isJson ? 'j' : 't') + field(idText(id)) + text,
    unpackAnswer(text) {
      const id = idOf(fieldAt(text, 1));
      return { id, isJson: text[0] === 'j', text: slice(text, fieldEnd) };
    },
  };
})
