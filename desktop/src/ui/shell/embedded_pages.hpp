#pragma once

#include <cstdint>
#include <span>

namespace tovrel::embedded {
std::span<const std::uint8_t> side_button_js();
std::span<const std::uint8_t> crashed_page_html();
}  // namespace tovrel::embedded
