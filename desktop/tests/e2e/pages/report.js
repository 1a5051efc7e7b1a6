// Hands one named result of a test page to the test that serves it. The server's
// address comes from this script's own, so a page of any origin that loads it reports
// to the same server.
(() => {
  const reportAddress = new URL("/report", document.currentScript.src);
  window.report = (name, value) =>
    fetch(reportAddress, {
      method: "POST",
      // A plain-text body keeps the request "simple", so no preflight is needed.
      headers: { "Content-Type": "text/plain" },
      body: JSON.stringify({ name, value }),
    });
})();
