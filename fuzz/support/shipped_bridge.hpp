#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/events/event_bus.hpp"
#include "bridge/tests/recording_webviews.hpp"
#include "context/app_context.hpp"
#include "ui/shell/page_calls.hpp"

namespace tovrel::fuzz {

// The page bridge as the shipped program assembles it, from its own context
// and access list, around one web view labelled "main" whose evaluated
// scripts are recorded. Made once per fuzzing process, as the host makes it
// once per run, so whatever a call leaves behind meets the next one.
class ShippedBridge {
 public:
  static constexpr std::string_view invoke_key = "Hk3y.z85-Value=00000";
  static constexpr std::string_view webview_label = "main";
  static constexpr std::string_view remote_origin = "https://terminal.tovrel.com";

  static ShippedBridge& instance();

  ui::PageCalls& calls() { return calls_; }
  // The scripts evaluated in the web view since the last call of this.
  std::vector<std::string> take_scripts();

 private:
  ShippedBridge();

  context::AppContext context_;
  bridge::testing::RecordingWebViews webviews_;
  bridge::EventBus events_;
  ui::PageCalls calls_;
};

}  // namespace tovrel::fuzz
