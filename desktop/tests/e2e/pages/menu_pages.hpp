#pragma once

#include <cstdint>
#include <span>

// The pages of the menu and lifecycle cases, embedded into their test program.
namespace tovrel::embedded {
// Reports "loaded", then "key" for every key pressed other than a lone modifier; both
// carry the page's load count in its tab, its width in CSS pixels and its pixel ratio.
std::span<const std::uint8_t> e2e_menu_keys_page();
// Two text fields, "first" holding a text and focused at load, and an empty "second";
// reports "loaded", then "input" with the field and its value on every change.
std::span<const std::uint8_t> e2e_menu_fields_page();
}  // namespace tovrel::embedded
