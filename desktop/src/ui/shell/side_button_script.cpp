/*
 * Turns a native side-button event into JSON and renders it into the embedded script that replays
 * it in the page.
 */
#include "ui/shell/side_button_script.hpp"

#include <nlohmann/json.hpp>

#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/template.hpp"
#include "ui/shell/embedded_pages.hpp"

namespace tovrel::ui {

std::string side_button_script(const platform::SideButtonEvent& event, double page_zoom) {
  // A zero or negative zoom counts as 1, which keeps the divisions below finite and the signs
  // right.
  const double zoom = page_zoom > 0 ? page_zoom : 1.0;
  // Only the view position is scaled: x 300 at zoom 1.5 becomes 200. Screen coordinates do not
  // depend on the page's zoom and pass unchanged.
  const nlohmann::json press = {
      {"type", event.pressed ? "mousedown" : "mouseup"},
      {"button", static_cast<int>(event.button)},
      {"buttons", event.buttons},
      {"x", event.x / zoom},
      {"y", event.y / zoom},
      {"screenX", event.screen_x},
      {"screenY", event.screen_y},
      {"detail", event.click_count},
      {"ctrlKey", event.ctrl},
      {"metaKey", event.meta},
      {"shiftKey", event.shift},
      {"altKey", event.alt},
  };
  bridge::TemplateValues values;
  values.json.emplace("press", press.dump());
  return bridge::render_template(bridge::embedded_text(embedded::side_button_js()), values);
}

}  // namespace tovrel::ui
