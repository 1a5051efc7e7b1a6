// The bench page. Loaded by the host and by the floor from the same loopback
// server, it reports DOMContentLoaded and load at once, then asks the driver
// for one task after another (each wait is one pending request, so the
// program stays idle meanwhile), measures the bridge of whichever program
// loaded it and posts the figures back. The page's clock is coarse, so every
// figure times a batch and divides.
(function () {
  'use strict';

  const command = 'plugin:window|title';
  const refusal = `Command ${command} not allowed by ACL`;

  function settle(promise) {
    return promise.then(
      (value) => ({ ok: true, value }),
      (reason) => ({ ok: false, value: reason }),
    );
  }

  function isRefusal(outcome) {
    return !outcome.ok && outcome.value === refusal;
  }

  // The host's bridge: invoke, refused by the access list.
  function hostBridge() {
    const internals = window.__SHELL_INTERNALS__;
    const call = () => internals.invoke(command);
    return {
      name: 'host',
      schemeCall: call,
      messageCall: call,
      contentFetch: () => fetch('shell://localhost/index.html'),
      // The invoke script leaves the custom scheme for good, for the rest of
      // the document, once a fetch to it fails: a header value that is no
      // byte string makes the engine's fetch refuse the request.
      async useMessageTransport() {
        await settle(internals.invoke(command, {}, { headers: { 'X-Refused-By-Fetch': '\u0100' } }));
      },
    };
  }

  // The floor's bridge: one raw fetch or one raw message per call, answered at
  // once, as lean as the engine allows.
  function floorBridge() {
    const floor = window.__floor;
    const url = `floor://localhost/${encodeURIComponent(command)}`;
    let nextId = 1;
    return {
      name: 'floor',
      schemeCall() {
        return fetch(url, { method: 'POST', body: JSON.stringify({}) }).then((response) =>
          response.json().then((body) => (response.ok ? body : Promise.reject(body))),
        );
      },
      messageCall() {
        return new Promise((resolve, reject) => {
          const id = nextId++;
          floor.calls.set(id, { resolve, reject });
          window.webkit.messageHandlers.ipc.postMessage(`${id} ${command}`);
        });
      },
      contentFetch: () => fetch('floor://localhost/index.html'),
      async useMessageTransport() {},
    };
  }

  const bridge = window.__SHELL_INTERNALS__ ? hostBridge() : floorBridge();

  function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

  async function sequentialCalls(call, task, progress) {
    for (let i = 0; i < task.warmup; i++) await settle(call());
    const perCall = [];
    const start = performance.now();
    for (let batch = 0; batch < task.calls / task.batch; batch++) {
      const batchStart = performance.now();
      for (let i = 0; i < task.batch; i++) {
        if (!isRefusal(await settle(call()))) progress.wrong++;
        progress.done++;
      }
      perCall.push((performance.now() - batchStart) / task.batch);
    }
    const total = performance.now() - start;
    return { meanUs: (total / task.calls) * 1000, p50Us: median(perCall) * 1000 };
  }

  async function burstOfCalls(call, task, progress) {
    const start = performance.now();
    const calls = [];
    for (let i = 0; i < task.calls; i++) {
      calls.push(settle(call()).then((outcome) => {
        if (!isRefusal(outcome)) progress.wrong++;
        progress.done++;
      }));
    }
    await Promise.all(calls);
    return { ms: performance.now() - start };
  }

  async function contentFetches(fetchOne, task, progress) {
    const fetchPage = async () => {
      const response = await fetchOne();
      const body = await response.text();
      return response.status === 200 && body.includes('<html');
    };
    for (let i = 0; i < task.warmup; i++) await fetchPage().catch(() => false);
    const start = performance.now();
    for (let i = 0; i < task.calls; i++) {
      if (!(await fetchPage().catch(() => false))) progress.wrong++;
      progress.done++;
    }
    return { perSecond: task.calls / ((performance.now() - start) / 1000) };
  }

  const phases = {
    scheme: (task, progress) => sequentialCalls(bridge.schemeCall, task, progress),
    burst: (task, progress) => burstOfCalls(bridge.schemeCall, task, progress),
    burst10k: (task, progress) => burstOfCalls(bridge.schemeCall, task, progress),
    content: (task, progress) => contentFetches(bridge.contentFetch, task, progress),
    // Once switched, the host's page keeps the message transport.
    switch: () => bridge.useMessageTransport().then(() => ({})),
    message: (task, progress) => sequentialCalls(bridge.messageCall, task, progress),
  };

  // A task that has not finished by its deadline is reported as it stands:
  // a call that never settles must not keep the figures from coming back.
  function run(task) {
    const progress = { done: 0, wrong: 0 };
    let timer;
    const expired = new Promise((resolve) => {
      timer = setTimeout(() => resolve({ ...progress, timedOut: true }), task.deadlineMs);
    });
    const finished = Promise.resolve()
      .then(() => phases[task.phase](task, progress))
      .then(
        (figures) => ({ ...progress, ...figures, timedOut: false }),
        (error) => ({ ...progress, error: String(error), timedOut: false }),
      );
    return Promise.race([finished, expired]).finally(() => clearTimeout(timer));
  }

  function post(path, value) {
    return fetch(`${path}?program=${bridge.name}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(value),
    });
  }

  document.addEventListener('DOMContentLoaded', () => post('/beacon/dcl', {}));
  window.addEventListener('load', async () => {
    await post('/beacon/load', {});
    for (;;) {
      const response = await fetch(`/task?program=${bridge.name}`);
      if (!response.ok) break;
      const task = await response.json();
      if (!task.phase) break;
      await post('/result', await run(task));
    }
  });
})();
