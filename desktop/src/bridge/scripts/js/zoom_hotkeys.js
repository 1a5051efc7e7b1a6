(function () {
  const osName = __TEMPLATE_os_name__;
  const minimumZoom = 0.2;
  const maximumZoom = 10;
  const zoomStep = 0.2;
  let zoomLevel = 1;

  function setZoom(level) {
    zoomLevel = Math.min(Math.max(level, minimumZoom), maximumZoom);
    window.__SHELL_INTERNALS__.invoke('plugin:webview|set_webview_zoom', { value: zoomLevel });
  }

  window.addEventListener('keydown', (event) => {
    const modifierHeld = osName === 'macos' ? event.metaKey : event.ctrlKey;
    if (!modifierHeld) return;
    if (event.key === '-') {
      setZoom(zoomLevel - zoomStep);
    } else if (event.key === '=' || event.key === '+') {
      setZoom(zoomLevel + zoomStep);
    } else if (event.key === '0') {
      setZoom(1);
    }
  });

  window.addEventListener(
    'wheel',
    (event) => {
      if (!event.ctrlKey) return;
      event.preventDefault();
      setZoom(zoomLevel + (event.deltaY < 0 ? zoomStep : -zoomStep));
    },
    { passive: false },
  );
})();
