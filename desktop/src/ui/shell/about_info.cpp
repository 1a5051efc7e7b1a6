/*
 * Fills the About panel's data from the package identity and packaging settings; without a
 * publisher, no author is added.
 */
#include "ui/shell/about_info.hpp"

namespace tovrel::ui {

AboutInfo about_info(const context::AppContext& context) {
  AboutInfo about;
  about.name = context.package_identity.name;
  about.version = context.package_identity.version.to_string();
  about.copyright = context.config.packaging.copyright;
  if (context.config.packaging.publisher) about.authors.push_back(*context.config.packaging.publisher);
  return about;
}

}  // namespace tovrel::ui
