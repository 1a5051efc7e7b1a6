/*
 * Hands out the embedded scripts and page templates as read-only byte spans, which do not own
 * their bytes; host pages are rendered from them.
 */
#pragma once

#include <cstdint>
#include <span>

namespace tovrel::embedded {
std::span<const std::uint8_t> side_button_js();
std::span<const std::uint8_t> middle_button_js();
std::span<const std::uint8_t> primary_paste_js();
std::span<const std::uint8_t> crashed_page_html();
std::span<const std::uint8_t> load_failed_page_html();
std::span<const std::uint8_t> host_page_html();
std::span<const std::uint8_t> retry_js();
}  // namespace tovrel::embedded
