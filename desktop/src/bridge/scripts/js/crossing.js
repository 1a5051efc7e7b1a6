((indexOf, slice) => {
  // Calls and answers cross between the page's world and the bridge's as text
  // wherever they can: the engine copies an object from one world into the
  // other by serialising it, a string it hands over as it is. A call is its
  // fields, each as its length, a colon and its text, then its body; an
  // answer is its kind ("j" for JSON text, "t" for text), its id as a field,
  // then its text. Taken before any page script runs, like the rest.
  const { apply } = Reflect;
  const NativeNumber = Number;
  const field = (text) => text.length + ':' + text;
  const idText = (id) => (typeof id === 'number' ? 'n' + id : 's' + id);
  const idOf = (text) => (text[0] === 'n' ? NativeNumber(apply(slice, text, [1])) : apply(slice, text, [1]));

  // The fields of `text` one by one, and what follows them.
  function reader(text) {
    let at = 0;
    return {
      next() {
        const colon = apply(indexOf, text, [':', at]);
        const length = NativeNumber(apply(slice, text, [at, colon]));
        if (colon < 0 || !(length >= 0)) throw new TypeError('not a call of the bridge');
        const value = apply(slice, text, [colon + 1, colon + 1 + length]);
        at = colon + 1 + length;
        return value;
      },
      rest: () => apply(slice, text, [at]),
    };
  }

  return {
    packCall: (cmd, callback, error, headersJson, body) =>
      field(cmd) + field(idText(callback)) + field(idText(error)) + field(headersJson) + body,
    unpackCall(text) {
      const fields = reader(text);
      const cmd = fields.next();
      const callback = idOf(fields.next());
      const error = idOf(fields.next());
      const headersJson = fields.next();
      return { cmd, callback, error, headersJson, body: fields.rest() };
    },
    packAnswer: (id, isJson, text) => (isJson ? 'j' : 't') + field(idText(id)) + text,
    unpackAnswer(text) {
      const fields = reader(apply(slice, text, [1]));
      return { id: idOf(fields.next()), isJson: text[0] === 'j', text: fields.rest() };
    },
  };
})
