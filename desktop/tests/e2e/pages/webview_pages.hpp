#pragma once

#include <cstdint>
#include <span>

// The pages the web view's end-to-end cases serve, embedded at build time. Each loads
// the harness's report script and says in its comments what it reports.
namespace tovrel::embedded {
std::span<const std::uint8_t> e2e_webview_beacon_page();
std::span<const std::uint8_t> e2e_webview_dialogs_page();
std::span<const std::uint8_t> e2e_webview_downloads_page();
std::span<const std::uint8_t> e2e_webview_drops_page();
std::span<const std::uint8_t> e2e_webview_fetch_table_page();
std::span<const std::uint8_t> e2e_webview_framing_beacon_page();
std::span<const std::uint8_t> e2e_webview_input_page();
std::span<const std::uint8_t> e2e_webview_middle_click_page();
std::span<const std::uint8_t> e2e_webview_new_window_page();
std::span<const std::uint8_t> e2e_webview_persistence_page();
std::span<const std::uint8_t> e2e_webview_side_buttons_page();
std::span<const std::uint8_t> e2e_webview_title_page();
std::span<const std::uint8_t> e2e_webview_top_sender_page();
}  // namespace tovrel::embedded
