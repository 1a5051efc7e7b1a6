#include "ui/shell/primary_paste_script.hpp"

#include <nlohmann/json.hpp>

#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/template.hpp"
#include "ui/shell/embedded_pages.hpp"

namespace tovrel::ui {

std::string primary_paste_script(const std::string& text) {
  bridge::TemplateValues values;
  // Not UTF-8 text is replaced rather than refused: the selection's owner
  // is another program, and what it offers is the user's to paste.
  values.json.emplace("text", nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return bridge::render_template(bridge::embedded_text(embedded::primary_paste_js()), values);
}

platform::UserScript middle_button_script() {
  platform::UserScript script;
  script.source = std::string(bridge::embedded_text(embedded::middle_button_js()));
  script.main_frame_only = true;
  return script;
}

}  // namespace tovrel::ui
