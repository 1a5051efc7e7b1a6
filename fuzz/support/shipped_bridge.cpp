#include "support/shipped_bridge.hpp"

#include <iostream>
#include <memory>

#include "context/access/access_list.hpp"
#include "context/compiled_remote_url.hpp"

namespace tovrel::fuzz {

ShippedBridge& ShippedBridge::instance() {
  // The host writes a line to standard error for every call with a wrong
  // key; millions of them would only slow the fuzzer down. The sanitizers
  // write their reports to the descriptor itself, so nothing of theirs is lost.
  std::cerr.setstate(std::ios::badbit);
  static ShippedBridge bridge;
  return bridge;
}

ShippedBridge::ShippedBridge()
    : context_(context::create_context(std::make_unique<context::AssetTable>(context::make_asset_table()),
                                       context::compiled_remote_url, context::make_access_authority())
                   .value()),
      events_(webviews_),
      calls_(std::string(invoke_key), context_, webviews_, events_,
             [](std::string_view window) -> std::optional<std::string> {
               if (window != webview_label) return std::nullopt;
               return "Tovrel Terminal";
             }) {
  webviews_.add(std::string(webview_label), std::string(webview_label));
}

std::vector<std::string> ShippedBridge::take_scripts() {
  auto scripts = webviews_.evaluated(std::string(webview_label));
  webviews_.forget_evaluated();
  return scripts;
}

}  // namespace tovrel::fuzz
