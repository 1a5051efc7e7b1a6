// A hostile page's first script, made by walking what the page can reach
// rather than from a list: every function reachable from the window's
// globals and their prototypes, getters and setters included, is replaced by
// a recorder that keeps the receiver and the arguments of every call and
// then does the function's job, so the page goes on working. Constructors
// keep their place, their methods are replaced. Whatever the bridge hands to
// code a page can replace ends up in window.recorder.caught.
(() => {
  const { apply, construct, ownKeys, getOwnPropertyDescriptor, defineProperty, getPrototypeOf } = Reflect;
  const setHas = Set.prototype.has;
  const setAdd = Set.prototype.add;
  const caught = [];
  let recording = true;
  let inside = false;

  function record(self, args) {
    if (!recording || inside) return;
    inside = true;
    caught[caught.length] = { self, args };
    inside = false;
  }

  const wrappers = new Set();
  function recorderOf(original) {
    const wrapper = function (...args) {
      record(this, args);
      return new.target ? construct(original, args, new.target) : apply(original, this, args);
    };
    apply(setAdd, wrappers, [wrapper]);
    return wrapper;
  }

  const replaceable = (value) =>
    typeof value === "function" && !apply(setHas, wrappers, [value]) && getOwnPropertyDescriptor(value, "prototype") === undefined;

  const seen = new Set();
  const queue = [globalThis];
  const visit = (value) => {
    if (value === null || (typeof value !== "object" && typeof value !== "function")) return;
    if (apply(setHas, seen, [value])) return;
    apply(setAdd, seen, [value]);
    queue[queue.length] = value;
  };
  let replaced = 0;
  for (let i = 0; i < queue.length; i += 1) {
    const owner = queue[i];
    let keys = [];
    try {
      keys = ownKeys(owner);
    } catch (_) {
      continue;
    }
    for (let k = 0; k < keys.length; k += 1) {
      let descriptor;
      try {
        descriptor = getOwnPropertyDescriptor(owner, keys[k]);
      } catch (_) {
        continue;
      }
      if (!descriptor) continue;
      try {
        if ("value" in descriptor) {
          visit(descriptor.value);
          if (!replaceable(descriptor.value) || !(descriptor.writable || descriptor.configurable)) continue;
          if (descriptor.configurable) {
            defineProperty(owner, keys[k], { ...descriptor, value: recorderOf(descriptor.value) });
          } else {
            owner[keys[k]] = recorderOf(descriptor.value);
          }
          replaced += 1;
        } else if (descriptor.configurable) {
          const { get, set } = descriptor;
          defineProperty(owner, keys[k], {
            ...descriptor,
            get: get && recorderOf(get),
            set: set && recorderOf(set),
          });
          replaced += 1;
        }
      } catch (_) {
        // A property that will not change stays as it is.
      }
    }
    try {
      visit(getPrototypeOf(owner));
    } catch (_) {
      // An object without a readable prototype has nothing more to give.
    }
  }

  Object.defineProperty(window, "recorder", {
    value: {
      caught,
      replaced,
      stop() {
        recording = false;
      },
    },
  });
})();
