// The floor's one user script: the table of pending calls that the native
// side answers into by evaluating a script. Any bridge on this engine needs
// at least this much on the page.
Object.defineProperty(window, '__floor', {
  value: Object.freeze({
    calls: new Map(),
    refuse(id, reason) {
      const call = this.calls.get(id);
      if (!call) return;
      this.calls.delete(id);
      call.reject(reason);
    },
  }),
});
