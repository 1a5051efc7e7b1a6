/*
 * Fills the embedded crash page with the given address, escaped first because it goes in as a raw
 * value and may hold quotes or angle brackets.
 */
#include "ui/shell/crashed_page.hpp"

#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/template.hpp"
#include "ui/shell/embedded_pages.hpp"
#include "web/html_text.hpp"

namespace tovrel::ui {

std::string crashed_page(std::string_view address) {
  bridge::TemplateValues values;
  values.raw.emplace("address", web::escape_html(address));
  return bridge::render_template(bridge::embedded_text(embedded::crashed_page_html()), values);
}

}  // namespace tovrel::ui
