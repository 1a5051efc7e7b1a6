// The bench page. Loaded by the host and by the floor from the same loopback
// server, it reports DOMContentLoaded and load at once, then waits for the
// driver to hand it a task (the wait is one pending request, so the program
// stays idle meanwhile), measures the bridge of whichever program loaded it
// and posts the figures back. The page's clock is coarse, so every figure
// times a batch and divides.
(function () {
  'use strict';

  const command = 'plugin:window|title';
  const refusal = `Command ${command} not allowed by ACL`;

  function post(path, value) {
    return fetch(path, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(value),
    });
  }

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
      // the document, once a fetch to it throws.
      async useMessageTransport() {
        const realFetch = window.fetch;
        window.fetch = function (input, init) {
          if (String(input).startsWith('ipc:')) return Promise.reject(new TypeError('the bench blocks ipc://'));
          return realFetch.call(this, input, init);
        };
        try {
          await settle(call());
        } finally {
          window.fetch = realFetch;
        }
      },
    };
  }

  // The floor's bridge: the same request and message, answered at once.
  function floorBridge() {
    const floor = window.__floor;
    const invokeKey = 'floor-key-0123456789';
    let nextId = 1;
    return {
      name: 'floor',
      schemeCall() {
        const callback = nextId++;
        const error = nextId++;
        return fetch(`floor://localhost/${encodeURIComponent(command)}`, {
          method: 'POST',
          body: JSON.stringify({}),
          headers: {
            'Content-Type': 'application/json',
            'Shell-Callback': String(callback),
            'Shell-Error': String(error),
            'Shell-Invoke-Key': invokeKey,
          },
        }).then((response) => {
          const ok = response.headers.get('Shell-Response') === 'ok';
          return response.json().then((body) => (ok ? body : Promise.reject(body)));
        });
      },
      messageCall() {
        return new Promise((resolve, reject) => {
          const callback = nextId++;
          const error = nextId++;
          const answer = (handler) => (data) => {
            floor.callbacks.delete(callback);
            floor.callbacks.delete(error);
            handler(data);
          };
          floor.callbacks.set(callback, answer(resolve));
          floor.callbacks.set(error, answer(reject));
          window.webkit.messageHandlers.ipc.postMessage(
            JSON.stringify({ cmd: command, callback, error, payload: {}, options: {}, __SHELL_INVOKE_KEY__: invokeKey }),
          );
        });
      },
      contentFetch: () => fetch('floor://localhost/index.html'),
      async useMessageTransport() {},
    };
  }

  function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

  // A phase that has not finished by its deadline is reported as it stands:
  // a call that never settles must not keep the figures from coming back.
  function withDeadline(progress, run, milliseconds) {
    let timer;
    const expired = new Promise((resolve) => {
      timer = setTimeout(() => resolve({ ...progress, timedOut: true }), milliseconds);
    });
    const finished = run().then((figures) => ({ ...progress, ...figures, timedOut: false }));
    return Promise.race([finished, expired]).finally(() => clearTimeout(timer));
  }

  async function sequentialCalls(call, task) {
    const progress = { done: 0, wrong: 0 };
    return withDeadline(progress, async () => {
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
      return { done: progress.done, wrong: progress.wrong, meanUs: (total / task.calls) * 1000, p50Us: median(perCall) * 1000 };
    }, task.deadlineMs);
  }

  async function burstOfCalls(call, task) {
    const progress = { settled: 0, wrong: 0 };
    return withDeadline(progress, async () => {
      const start = performance.now();
      const calls = [];
      for (let i = 0; i < task.burst; i++) {
        calls.push(settle(call()).then((outcome) => {
          if (!isRefusal(outcome)) progress.wrong++;
          progress.settled++;
        }));
      }
      await Promise.all(calls);
      return { settled: progress.settled, wrong: progress.wrong, ms: performance.now() - start };
    }, task.deadlineMs);
  }

  async function contentFetches(fetchOne, task) {
    const progress = { done: 0, wrong: 0 };
    const fetchPage = async () => {
      const response = await fetchOne();
      const body = await response.text();
      return response.status === 200 && body.includes('<html');
    };
    return withDeadline(progress, async () => {
      for (let i = 0; i < task.warmup; i++) await fetchPage();
      const start = performance.now();
      for (let i = 0; i < task.fetches; i++) {
        if (!(await fetchPage().catch(() => false))) progress.wrong++;
        progress.done++;
      }
      const seconds = (performance.now() - start) / 1000;
      return { done: progress.done, wrong: progress.wrong, perSecond: task.fetches / seconds };
    }, task.deadlineMs);
  }

  async function measure(task) {
    const bridge = window.__SHELL_INTERNALS__ ? hostBridge() : floorBridge();
    const figures = { program: bridge.name };
    figures.scheme = await sequentialCalls(bridge.schemeCall, task);
    figures.burst = await burstOfCalls(bridge.schemeCall, task);
    figures.content = await contentFetches(bridge.contentFetch, task);
    // Last, because the host's page keeps the message transport from here on.
    figures.switch = await withDeadline({}, () => bridge.useMessageTransport().then(() => ({})), task.deadlineMs);
    figures.message = await sequentialCalls(bridge.messageCall, task);
    return figures;
  }

  document.addEventListener('DOMContentLoaded', () => post('/beacon/dcl', {}));
  window.addEventListener('load', async () => {
    await post('/beacon/load', {});
    const task = await (await fetch('/task')).json();
    let figures;
    try {
      figures = await measure(task);
    } catch (error) {
      figures = { error: String(error) };
    }
    await post('/result', figures);
  });
})();
