(function () {
  const internals = window.__SHELL_INTERNALS__;
  const pattern = internals.__SHELL_PATTERN__.pattern;

  function route(message) {
    if (pattern === 'brownfield') {
      internals.postMessage(message);
      return;
    }
    console.error(`Unknown invocation pattern "${pattern}"; the call to ${message.cmd} was dropped`);
  }

  Object.defineProperty(internals, 'ipc', { value: Object.freeze(route) });
})();
