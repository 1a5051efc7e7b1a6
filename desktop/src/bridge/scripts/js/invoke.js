(function () {
  // The key stays in this closure so that no page script can read it back.
  const __SHELL_INVOKE_KEY__ = __TEMPLATE_invoke_key__;
  const processIpcMessage = __RAW_process_ipc_message_fn__;
  const osName = __TEMPLATE_os_name__;
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__;
  const internals = window.__SHELL_INTERNALS__;

  // Once the custom scheme has failed in this document, every later call
  // goes through the script message handler.
  let customProtocolIpcFailed = false;

  function mediaType(response) {
    const header = response.headers.get('content-type') || '';
    return header.split(',')[0].split(';')[0].trim().toLowerCase();
  }

  function readBody(response) {
    switch (mediaType(response)) {
      case 'application/json':
        return response.json();
      case 'text/plain':
        return response.text();
      default:
        return response.arrayBuffer();
    }
  }

  function postOverCustomProtocol(message) {
    const { cmd, callback, error, payload, options } = message;
    const { contentType, data } = processIpcMessage(payload);
    const headers = new Headers((options && options.headers) || {});
    headers.set('Content-Type', contentType);
    headers.set('Shell-Callback', String(callback));
    headers.set('Shell-Error', String(error));
    headers.set('Shell-Invoke-Key', __SHELL_INVOKE_KEY__);

    fetch(internals.convertFileSrc(cmd, 'ipc'), { method: 'POST', body: data, headers })
      .then((response) => {
        const target = response.headers.get('Shell-Response') === 'ok' ? callback : error;
        return readBody(response).then((body) => ({ target, body }));
      })
      // The answer runs outside the failure branch: a page callback that
      // throws must not make the call travel a second time.
      .then(
        ({ target, body }) => internals.runCallback(target, body),
        (reason) => {
          console.warn(
            'IPC custom protocol failed, the host will now use the postMessage interface instead',
            reason,
          );
          customProtocolIpcFailed = true;
          sendIpcMessage(message);
        },
      );
  }

  function postOverScriptMessage(message) {
    const { cmd, callback, error, payload, options } = message;
    const { data } = processIpcMessage({
      cmd,
      callback,
      error,
      options: { ...options, customProtocolIpcBlocked: customProtocolIpcFailed },
      payload,
      __SHELL_INVOKE_KEY__,
    });
    window.ipc.postMessage(data);
  }

  function sendIpcMessage(message) {
    const customProtocolAllowed = osName !== 'android' || message.cmd === fetchChannelDataCommand;
    if (!customProtocolIpcFailed && customProtocolAllowed) {
      postOverCustomProtocol(message);
    } else {
      postOverScriptMessage(message);
    }
  }

  Object.defineProperty(internals, 'postMessage', { value: sendIpcMessage });
})();
