// Collects one queued channel message through the channel fetch command and
// hands it to the channel's callback with its index. The host fills in the
// command name, the queue id, the channel's callback id and the index.
window.__SHELL_INTERNALS__.invoke(__TEMPLATE_fetch_command__, null, {
  headers: { 'Shell-Channel-Id': __TEMPLATE_data_id__ },
})
  .then((response) =>
    window.__SHELL_INTERNALS__.runCallback(__RAW_channel_id__, {
      message: response,
      index: __RAW_index__,
    }),
  )
  .catch(console.error);
