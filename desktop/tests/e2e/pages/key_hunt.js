// Looks for the invoke key in what a page holds, without knowing it: every
// string reachable from the given values, read without running getters, is
// cut into every run of key characters as long as a key, and each candidate
// can then be tried as the key against the host.
(() => {
  const Z85 = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
  const keyLength = 20;

  function strings(value, found, seen) {
    if (typeof value === "string") {
      found.add(value);
      return;
    }
    if (value === null || (typeof value !== "object" && typeof value !== "function") || seen.has(value)) return;
    seen.add(value);
    let names = [];
    try {
      names = Reflect.ownKeys(value);
    } catch (_) {
      return;
    }
    for (const name of names) {
      if (typeof name === "string") found.add(name);
      const descriptor = Reflect.getOwnPropertyDescriptor(value, name);
      if (descriptor && "value" in descriptor) strings(descriptor.value, found, seen);
    }
    strings(Reflect.getPrototypeOf(value), found, seen);
  }

  function candidateKeys(texts) {
    const candidates = new Set();
    for (const text of texts) {
      let run = "";
      for (const character of text + " ") {
        if (Z85.includes(character)) {
          run += character;
          continue;
        }
        for (let i = 0; i + keyLength <= run.length; ++i) candidates.add(run.slice(i, i + keyLength));
        run = "";
      }
    }
    return [...candidates];
  }

  // The candidates among every string reachable from `values`.
  window.keyHunt = {
    candidatesIn(values) {
      const texts = new Set();
      strings(values, texts, new Set());
      return candidateKeys(texts);
    },
  };
})();
