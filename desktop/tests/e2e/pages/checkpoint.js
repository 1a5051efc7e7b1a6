// Lets a page stop where its test looks at the host or the desktop. The server of
// this script's own address serves it, so pages of any origin stop with the same
// test. checkpoint(name, n, value) reports `value` under `name`, then waits until the
// test passes the checkpoint, that is, until /checkpoint/<name>/<n> is served.
(() => {
  const checkpointBase = new URL("/checkpoint/", document.currentScript.src);
  window.checkpoint = async (name, sequence, value) => {
    await window.report(name, value);
    const passed = new URL(`${encodeURIComponent(name)}/${sequence}`, checkpointBase);
    while (!(await fetch(passed)).ok) await new Promise((resolve) => setTimeout(resolve, 20));
  };
})();
