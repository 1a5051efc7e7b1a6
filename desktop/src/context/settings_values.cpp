/*
 * Converts window settings between JSON values and their C++ types. Each decode overload checks
 * the JSON type, reports a mismatch as an Error and writes its target only once the whole value
 * has been accepted, so a refused value leaves the target as it was; encode goes the other way and
 * returns no error. Object decoders gather their fields through require_member and decode_member,
 * and the enum types draw on name tables.
 */
#include "context/settings_values.hpp"

#include <cstdint>
#include <limits>

#include "base/ascii.hpp"

namespace tovrel::context::settings_values {
namespace {

using nlohmann::json;

// Pairs an enum value with its JSON text. Where decode_enum and encode_enum share a table, the two
// directions cannot drift apart. A new enumerator needs a row: without one, decode_enum refuses
// its name and encode_enum writes null.
template <typename E>
struct EnumName {
  E value;
  std::string_view name;
};

constexpr EnumName<Theme> theme_names[] = {
    {Theme::Light, "light"},
    {Theme::Dark, "dark"},
};
// Used for writing only; reading goes through parse_title_bar_style.
constexpr EnumName<TitleBarStyle> title_bar_style_names[] = {
    {TitleBarStyle::Visible, "visible"},
    {TitleBarStyle::Transparent, "transparent"},
    {TitleBarStyle::Overlay, "overlay"},
};
constexpr EnumName<BackgroundThrottling> background_throttling_names[] = {
    {BackgroundThrottling::Disabled, "disabled"},
    {BackgroundThrottling::Suspend, "suspend"},
    {BackgroundThrottling::Throttle, "throttle"},
};
constexpr EnumName<ScrollBarStyle> scroll_bar_style_names[] = {
    {ScrollBarStyle::Default, "default"},
    {ScrollBarStyle::FluentOverlay, "fluentOverlay"},
};
constexpr EnumName<NewWindowRule::Action> new_window_action_names[] = {
    {NewWindowRule::Action::AllowDefault, "allowDefault"},
    {NewWindowRule::Action::AllowShellWindow, "allowShellWindow"},
    {NewWindowRule::Action::Deny, "deny"},
};

// N is deduced from the table, so the search covers every row. The match is exact, including case,
// and the names passed over are collected for the message: a wrong theme ends in expected one of
// "light", "dark".
template <typename E, std::size_t N>
Result<void> decode_enum(const json& value, E& out, const EnumName<E> (&names)[N]) {
  if (!value.is_string()) return Error{"expected a string"};
  const auto& text = value.get_ref<const std::string&>();
  std::string expected;
  for (const auto& entry : names) {
    if (entry.name == text) {
      out = entry.value;
      return {};
    }
    expected += (expected.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
  }
  return Error{"unknown value \"" + text + "\", expected one of " + expected};
}

template <typename E, std::size_t N>
json encode_enum(E value, const EnumName<E> (&names)[N]) {
  for (const auto& entry : names) {
    if (entry.value == value) return std::string(entry.name);
  }
  return nullptr;
}

// Accepts an integer in range whether the JSON value stores it signed or unsigned, but no
// floating-point number: 1.0 is refused.
Result<void> decode_unsigned(const json& value, std::uint64_t max, std::uint64_t& out) {
  const auto refusal = "expected an integer from 0 to " + std::to_string(max);
  if (!value.is_number_integer()) return Error{refusal};
  // The sign is tested before the conversion below, where -1 would become 18446744073709551615 and
  // pass when max is that large.
  if (!value.is_number_unsigned() && value.get<std::int64_t>() < 0) return Error{refusal};
  const auto number = value.get<std::uint64_t>();
  if (number > max) return Error{refusal};
  out = number;
  return {};
}

// An absent key is accepted and leaves out at the value it had, so callers set defaults first. A
// key holding null is not absent: it goes to decode like any other value. Errors gain the key as a
// prefix, so nested ones read as a path.
template <typename T>
Result<void> decode_member(const json& object, const char* key, T& out) {
  const auto found = object.find(key);
  if (found == object.end()) return {};
  if (auto decoded = decode(*found, out); !decoded) return Error{std::string(key) + ": " + decoded.error().message};
  return {};
}

// decode_member accepts absence silently, so mandatory keys need this test first. It also guards
// value.at, which throws on a missing key.
Result<void> require_member(const json& object, const char* key) {
  if (object.contains(key)) return {};
  return Error{std::string("missing \"") + key + "\""};
}

Result<void> decode_byte(const json& value, std::uint8_t& out) {
  std::uint64_t number = 0;
  TOVREL_TRY_VOID(decode_unsigned(value, 255, number));
  out = static_cast<std::uint8_t>(number);
  return {};
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; alpha defaults to opaque.
Result<void> decode_hex_colour(std::string_view text, Rgba& out) {
  const auto refusal = "expected \"#rgb\", \"#rgba\", \"#rrggbb\" or \"#rrggbbaa\"";
  if (!text.starts_with('#')) return Error{refusal};
  text.remove_prefix(1);
  // Up to four digits mean one per channel, more mean two. The remainder test matters for odd
  // lengths: seven digits would otherwise pass as three channels with one left over.
  const std::size_t digits_per_channel = text.size() <= 4 ? 1 : 2;
  const std::size_t channels = text.size() / digits_per_channel;
  if (text.size() % digits_per_channel != 0 || (channels != 3 && channels != 4)) return Error{refusal};
  std::uint8_t values[4] = {0, 0, 0, 255};
  for (std::size_t channel = 0; channel < channels; ++channel) {
    unsigned value = 0;
    for (std::size_t k = 0; k < digits_per_channel; ++k) {
      const auto digit = hex_digit_value(text[channel * digits_per_channel + k]);
      if (!digit) return Error{refusal};
      value = value * 16 + *digit;
    }
    // Multiplying by 17 repeats the single digit: f is 15 and gives 255, 8 gives 136, so "#f80"
    // equals "#ff8800".
    values[channel] = static_cast<std::uint8_t>(digits_per_channel == 1 ? value * 17 : value);
  }
  out = {values[0], values[1], values[2], values[3]};
  return {};
}

}  // namespace

Result<void> decode(const json& value, bool& out) {
  if (!value.is_boolean()) return Error{"expected true or false"};
  out = value.get<bool>();
  return {};
}

// Integers count as numbers, so 2 is accepted as well as 2.0.
Result<void> decode(const json& value, double& out) {
  if (!value.is_number()) return Error{"expected a number"};
  out = value.get<double>();
  return {};
}

Result<void> decode(const json& value, std::string& out) {
  if (!value.is_string()) return Error{"expected a string"};
  out = value.get<std::string>();
  return {};
}

Result<void> decode(const json& value, web::Url& out) {
  if (!value.is_string()) return Error{"expected a URL string"};
  auto url = web::parse_url(value.get_ref<const std::string&>());
  if (!url) return Error{"not a valid absolute URL"};
  out = std::move(*url);
  return {};
}

Result<void> decode(const json& value, WindowUrl& out) {
  if (!value.is_string()) return Error{"expected a URL or an application path"};
  out = window_url_from_text(value.get_ref<const std::string&>());
  return {};
}

Result<void> decode(const json& value, NewWindowRule& out) {
  if (!value.is_object()) return Error{"expected an object with an \"action\""};
  TOVREL_TRY_VOID(require_member(value, "action"));
  NewWindowRule rule;
  if (auto decoded = decode_enum(value.at("action"), rule.action, new_window_action_names); !decoded) {
    return Error{"action: " + decoded.error().message};
  }
  // For Deny, urls is not looked at, so even a malformed list there is no error.
  if (rule.action != NewWindowRule::Action::Deny) {
    TOVREL_TRY_VOID(decode_member(value, "urls", rule.urls));
  }
  out = std::move(rule);
  return {};
}

Result<void> decode(const json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return Error{"expected a list of strings"};
  // Gathered aside, so one wrong item refuses the whole list without leaving part of it in out.
  std::vector<std::string> items;
  for (const auto& item : value) {
    if (!item.is_string()) return Error{"expected a list of strings"};
    items.push_back(item.get<std::string>());
  }
  out = std::move(items);
  return {};
}

Result<void> decode(const json& value, PreventOverflow& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return {};
  }
  if (!value.is_object()) return Error{"expected true, false or a margin with \"width\" and \"height\""};
  // Each side is limited to 32 bits here so that the casts below cannot cut off high bits.
  constexpr auto u32_max = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  TOVREL_TRY_VOID(require_member(value, "width"));
  TOVREL_TRY_VOID(require_member(value, "height"));
  if (auto decoded = decode_unsigned(value.at("width"), u32_max, width); !decoded)
    return Error{"width: " + decoded.error().message};
  if (auto decoded = decode_unsigned(value.at("height"), u32_max, height); !decoded)
    return Error{"height: " + decoded.error().message};
  out = PreventOverflowMargin{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
  return {};
}

Result<void> decode(const json& value, WindowEffects& out) {
  if (!value.is_object()) return Error{"expected an object"};
  // Starts from default effects, not from what out held: a key left out of the object gets its
  // default, and out is replaced as a whole.
  WindowEffects effects;
  TOVREL_TRY_VOID(decode_member(value, "effects", effects.effects));
  TOVREL_TRY_VOID(decode_member(value, "state", effects.state));
  TOVREL_TRY_VOID(decode_member(value, "radius", effects.radius));
  TOVREL_TRY_VOID(decode_member(value, "color", effects.color));
  out = std::move(effects);
  return {};
}

Result<void> decode(const json& value, DataStoreIdentifier& out) {
  const auto refusal = "expected a list of 16 bytes";
  if (!value.is_array() || value.size() != 16) return Error{refusal};
  DataStoreIdentifier identifier{};
  for (std::size_t i = 0; i < identifier.size(); ++i) {
    if (!decode_byte(value[i], identifier[i])) return Error{refusal};
  }
  out = identifier;
  return {};
}

Result<void> decode(const json& value, Rgba& out) {
  if (value.is_string()) return decode_hex_colour(value.get_ref<const std::string&>(), out);
  const auto refusal = "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or a list of 3 or 4 bytes";
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return Error{refusal};
  // Alpha starts opaque and is overwritten only by a fourth item, so [1, 2, 3] gives alpha 255.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!decode_byte(value[i], channels[i])) return Error{refusal};
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return {};
}

Result<void> decode(const json& value, LogicalPosition& out) {
  if (!value.is_object()) return Error{"expected an object with \"x\" and \"y\""};
  // decode_member alone would let a missing coordinate pass as its default.
  TOVREL_TRY_VOID(require_member(value, "x"));
  TOVREL_TRY_VOID(require_member(value, "y"));
  LogicalPosition position;
  TOVREL_TRY_VOID(decode_member(value, "x", position.x));
  TOVREL_TRY_VOID(decode_member(value, "y", position.y));
  out = position;
  return {};
}

Result<void> decode(const json& value, Theme& out) { return decode_enum(value, out, theme_names); }

// No string is refused here, unlike with the other enums: the choice is left to
// parse_title_bar_style and its result is taken as it is.
Result<void> decode(const json& value, TitleBarStyle& out) {
  if (!value.is_string()) return Error{"expected a string"};
  out = parse_title_bar_style(value.get_ref<const std::string&>());
  return {};
}

Result<void> decode(const json& value, BackgroundThrottling& out) {
  return decode_enum(value, out, background_throttling_names);
}

Result<void> decode(const json& value, ScrollBarStyle& out) { return decode_enum(value, out, scroll_bar_style_names); }

json encode(bool value) { return value; }
json encode(double value) { return value; }
json encode(const std::string& value) { return value; }
json encode(const web::Url& value) { return value.serialize(); }
json encode(const WindowUrl& value) { return to_string(value); }

json encode(const NewWindowRule& value) {
  json out = {{"action", encode_enum(value.action, new_window_action_names)}};
  // An absent list is left out rather than written as null, so decode finds no key and keeps its
  // default.
  if (value.urls) out["urls"] = *value.urls;
  return out;
}

json encode(const PreventOverflow& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  const auto& margin = std::get<PreventOverflowMargin>(value);
  // The JSON library turns a braced list of pairs that each start with a string into an object,
  // not an array.
  return {{"width", margin.width}, {"height", margin.height}};
}

json encode(const WindowEffects& value) {
  return {{"effects", value.effects},
          {"state", encode(value.state)},
          {"radius", encode(value.radius)},
          {"color", encode(value.color)}};
}

json encode(const DataStoreIdentifier& value) { return value; }

// Four numbers come out even when the colour was read from hex text or three items, and decode
// accepts that form.
json encode(const Rgba& value) { return json::array({value.r, value.g, value.b, value.a}); }

json encode(const LogicalPosition& value) { return {{"x", value.x}, {"y", value.y}}; }

json encode(Theme value) { return encode_enum(value, theme_names); }
json encode(TitleBarStyle value) { return encode_enum(value, title_bar_style_names); }
json encode(BackgroundThrottling value) { return encode_enum(value, background_throttling_names); }
json encode(ScrollBarStyle value) { return encode_enum(value, scroll_bar_style_names); }

}  // namespace tovrel::context::settings_values
