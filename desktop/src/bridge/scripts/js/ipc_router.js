(function () {
  const native = window[__TEMPLATE_natives_global__];
  const internals = window.__SHELL_INTERNALS__;
  const pattern = internals.__SHELL_PATTERN__.pattern;

  function route(message) {
    if (pattern === 'brownfield') {
      internals.postMessage(message);
      return;
    }
    // Never reached here: the host's pattern is always "brownfield". The
    // branch stays for hosts that configure another one.
    native.call(
      native.error,
      native.console,
      `Unknown invocation pattern "${pattern}"; the call to ${message.cmd} was dropped`,
    );
  }

  native.defineProperty(internals, 'ipc', { value: native.freeze(route) });
})();
