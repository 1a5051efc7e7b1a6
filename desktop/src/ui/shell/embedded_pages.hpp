#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tovrel::embedded {
std::span<const std::uint8_t> side_button_js();
std::span<const std::uint8_t> crashed_page_html();
}  // namespace tovrel::embedded

namespace tovrel::ui {

inline std::string_view embedded_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace tovrel::ui
