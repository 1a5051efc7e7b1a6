Object.defineProperty(window, 'isShell', { value: true });

if (!window.__SHELL_INTERNALS__) {
  Object.defineProperty(window, '__SHELL_INTERNALS__', { value: { plugins: {} } });
}
