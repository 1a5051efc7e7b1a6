// The floor's one user script: the table of pending calls that the native
// side answers into by evaluating a script. Any bridge on this engine needs
// at least this much on the page.
Object.defineProperty(window, '__floor', {
  value: Object.freeze({
    callbacks: new Map(),
    runCallback(id, data) {
      const callback = this.callbacks.get(id);
      if (callback) callback(data);
    },
  }),
});
