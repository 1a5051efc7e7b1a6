/*
 * Sends a sequence of messages from the host to one callback in a page, numbering them from 0. A
 * small message is written into the script that runs the callback; a larger one waits in the data
 * queue, and the script carries its id instead. Destroying the channel sends a closing script. The
 * web view is looked up by label each time, so nothing is sent once it is gone.
 */
#include "bridge/invoke/channel.hpp"

#include "bridge/invoke/answer_script.hpp"
#include "bridge/invoke/embedded_invoke_scripts.hpp"
#include "bridge/invoke/header_values.hpp"
#include "bridge/scripts/page_names.hpp"
#include "bridge/scripts/template.hpp"

namespace tovrel::bridge {
namespace {

constexpr std::string_view channel_prefix = "__CHANNEL__:";

std::string embedded_text(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The message goes in as script source and must already be an expression: {"n":1} with index 0
// gives {message: {"n":1}, index: 0}.
std::string message_argument(std::string_view message, std::uint64_t index) {
  return "{message: " + std::string(message) + ", index: " + std::to_string(index) + "}";
}

}  // namespace

// The text __CHANNEL__:7 gives 7. A value that is not a string, a missing prefix and a rest that
// is not a decimal 32-bit number each have their own error.
Result<std::uint32_t> parse_channel_id(const nlohmann::json& value) {
  if (!value.is_string()) {
    return Error{"invalid channel value `" + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                 "`, expected a string in the `__CHANNEL__:ID` format"};
  }
  const auto& text = value.get_ref<const std::string&>();
  if (!text.starts_with(channel_prefix)) return Error{"invalid channel string"};
  const auto id = parse_decimal_u32(std::string_view(text).substr(channel_prefix.size()));
  if (!id) return Error{"invalid channel ID"};
  return *id;
}

Channel::Channel(std::uint32_t callback_id, std::string webview_label, const WebViewRegistry& webviews,
                 ChannelDataQueue& queue)
    : callback_id_(callback_id), webview_label_(std::move(webview_label)), webviews_(webviews), queue_(queue) {}

// The registry is used here, so it must still exist when the channel is destroyed.
Channel::~Channel() {
  const auto webview = webviews_.find(webview_label_);
  if (!webview) return;
  // The closing index equals the number of sends: after messages 0, 1 and 2 it is 3.
  const std::string end = "{end: true, index: " + std::to_string(sent_.load()) + "}";
  // Delivery is fire and forget: a page that cannot run the script has gone
  // away or navigated, and the channel has nobody left to tell.
  webview->evaluate(run_callback_script(callback_id_, end), {});
}

void Channel::send(CallBody message) {
  // The index is taken before the lookup, so a message dropped for want of a web view still
  // counts, and the closing index includes it.
  const std::uint64_t index = sent_.fetch_add(1);
  const auto webview = webviews_.find(webview_label_);
  if (!webview) return;
  webview->evaluate(delivery_script(std::move(message), index), {});
}

std::string Channel::delivery_script(CallBody message, std::uint64_t index) const {
  // JSON is measured by its dumped text, but raw bytes by their own count, although a byte such as
  // 255 takes four characters in the script with its comma. Inlined bytes are rebuilt in the page
  // as an ArrayBuffer.
  if (const auto* json = std::get_if<nlohmann::json>(&message)) {
    std::string text = json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= inline_json_channel_limit) {
      return run_callback_script(callback_id_, message_argument(text, index));
    }
  } else if (const auto& bytes = std::get<Bytes>(message); bytes.size() <= inline_raw_channel_limit) {
    return run_callback_script(callback_id_,
                               message_argument("new Uint8Array(" + byte_array_json(bytes) + ").buffer", index));
  }
  // Only messages over their limit get here. The branches above merely read the message, so it is
  // still whole and can be moved into the queue.
  const std::uint32_t data_id = queue_.push(webview_label_, std::move(message));
  TemplateValues values;
  values.json["fetch_command"] = json_string(channel_fetch_command);
  values.json["data_id"] = json_string(std::to_string(data_id));
  values.raw["channel_id"] = std::to_string(callback_id_);
  values.raw["index"] = std::to_string(index);
  return render_template(embedded_text(embedded::invoke_script_channel_fetch()), values);
}

}  // namespace tovrel::bridge
