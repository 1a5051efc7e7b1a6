/*
 * Turns a window's configured settings into the description a platform backend makes a native
 * window from. describe_native_window does not check the settings itself, so check_window_settings
 * has to come first. The description carries both the combined style mask and the separate
 * settings it is derived from, while the two stacking flags are settled into one level and the
 * icons are put into the platform's own types.
 */
#include "ui/shell/native_window_from_settings.hpp"

#include "bridge/name_rules.hpp"

namespace tovrel::ui {
namespace {

bool content_extends_under_title_bar(TitleBarStyle style) {
  return style == TitleBarStyle::Visible || style == TitleBarStyle::Overlay;
}

// One given side is enough for a limit, and unbounded fills the other: a min_width of 400 alone
// gives 400 by 0, a max_width of 800 alone gives 800 by 1e9. With neither side given there is no
// limit at all.
std::optional<LogicalSize> size_limit(const std::optional<double>& width, const std::optional<double>& height,
                                      double unbounded) {
  if (!width && !height) return std::nullopt;
  return LogicalSize{width.value_or(unbounded), height.value_or(unbounded)};
}

// Only a CustomSchemeUrl can count as a data URL; for any other alternative get_if gives null and
// the answer is false.
bool is_data_url(const context::WindowUrl& url) {
  const auto* custom = std::get_if<context::CustomSchemeUrl>(&url);
  return custom != nullptr && custom->url.scheme == "data";
}

}  // namespace

std::uint64_t style_mask(const context::WindowSettings& settings) {
  // A fullscreen window starts from the full set even without decorations. The three settings
  // below only clear bits: a decorated window starts at 15 and loses 8 when it is not resizable,
  // leaving 7. An undecorated one starts at 12, where clearing closable changes nothing.
  std::uint64_t mask = (settings.decorations || settings.fullscreen) ? (titled | closable | miniaturizable | resizable)
                                                                     : (miniaturizable | resizable);
  if (!settings.resizable) mask &= ~static_cast<std::uint64_t>(resizable);
  if (!settings.minimizable) mask &= ~static_cast<std::uint64_t>(miniaturizable);
  if (!settings.closable) mask &= ~static_cast<std::uint64_t>(closable);
  if (content_extends_under_title_bar(settings.title_bar_style)) mask |= full_size_content_view;
  return mask;
}

platform::WindowLevel window_level(const context::WindowSettings& settings) {
  if (settings.always_on_top) return platform::WindowLevel::AlwaysOnTop;
  if (settings.always_on_bottom) return platform::WindowLevel::AlwaysOnBottom;
  return platform::WindowLevel::Normal;
}

int window_level_number(const context::WindowSettings& settings) {
  switch (window_level(settings)) {
    case platform::WindowLevel::AlwaysOnTop: return 5;
    case platform::WindowLevel::AlwaysOnBottom: return -1;
    case platform::WindowLevel::Normal: return 0;
  }
  // Reached only if the level holds a value outside the cases above; it then counts as normal.
  return 0;
}

// The label is checked first, so settings with both problems report only the label.
Result<void> check_window_settings(const context::WindowSettings& settings) {
  if (!bridge::is_alphanumeric_name(settings.label, "-/:_")) {
    return Error{"Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`."};
  }
  if (is_data_url(settings.url)) return Error{"data URLs are not supported without the `webview-data-url` feature."};
  return {};
}

std::vector<platform::PngIcon> native_icon_sizes(std::span<const context::PngImage> sizes) {
  std::vector<platform::PngIcon> icons;
  icons.reserve(sizes.size());
  for (const auto& size : sizes) icons.push_back({size.side, size.png});
  return icons;
}

platform::NativeWindowDescription describe_native_window(const context::WindowSettings& settings,
                                                         const std::optional<context::RgbaImage>& default_icon,
                                                         std::span<const context::PngImage> icon_sizes) {
  platform::NativeWindowDescription description;
  description.title = settings.title;
  description.inner_size = {settings.width, settings.height};
  description.min_size = size_limit(settings.min_width, settings.min_height, 0.0);
  description.max_size = size_limit(settings.max_width, settings.max_height, 1e9);
  // A position needs both coordinates; one alone leaves placement to the system.
  if (settings.x && settings.y) description.position = LogicalPosition{*settings.x, *settings.y};
  description.center_on_monitor = settings.center;
  // The setting holds either a margin or a bool. A margin is taken as it stands, true means a
  // margin of zero, and false leaves the field as it was, just as a missing setting does.
  if (settings.prevent_overflow) {
    if (const auto* margin = std::get_if<context::PreventOverflowMargin>(&*settings.prevent_overflow)) {
      description.prevent_overflow_margin = PixelSize{margin->width, margin->height};
    } else if (std::get<bool>(*settings.prevent_overflow)) {
      description.prevent_overflow_margin = PixelSize{0, 0};
    }
  }
  description.style_mask = style_mask(settings);
  description.level = window_level(settings);
  description.title_bar_style = settings.title_bar_style;
  description.hidden_title = settings.hidden_title;
  description.resizable = settings.resizable;
  description.decorations = settings.decorations;
  description.closable = settings.closable;
  description.minimizable = settings.minimizable;
  description.maximizable = settings.maximizable;
  description.focus = settings.focus;
  description.focusable = settings.focusable;
  description.visible = settings.visible;
  description.fullscreen = settings.fullscreen;
  description.maximized = settings.maximized;
  description.visible_on_all_workspaces = settings.visible_on_all_workspaces;
  description.content_protected = settings.content_protected;
  description.skip_taskbar = settings.skip_taskbar;
  description.shadow = settings.shadow;
  description.transparent = settings.transparent;
  description.background_color = settings.background_color;
  description.theme = settings.theme;
  description.window_classname = settings.window_classname;
  // Without a default icon this field is left alone, while the icon sizes are still filled in from
  // their own argument.
  if (default_icon) {
    description.icon = platform::IconPixels{default_icon->width, default_icon->height, default_icon->rgba};
  }
  description.icon_sizes = native_icon_sizes(icon_sizes);
  return description;
}

}  // namespace tovrel::ui
