#include "ui/shell/host_pages.hpp"

#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/template.hpp"
#include "ui/shell/embedded_pages.hpp"
#include "ui/shell/html_text.hpp"

namespace tovrel::ui {
namespace {

using platform::LoadFailureKind;

struct Words {
  std::string_view heading;
  std::string_view explanation;
};

Words words_for(LoadFailureKind kind) {
  switch (kind) {
    case LoadFailureKind::Offline:
      return {"You are offline", "Tovrel Terminal cannot reach the network. Check that this computer is connected."};
    case LoadFailureKind::HostNotFound:
      return {"Server not found", "The server's name could not be looked up. The network may be down."};
    case LoadFailureKind::NotAnswering:
      return {"The server is not answering", "Nothing answered at this address. The server may be down or restarting."};
    case LoadFailureKind::TimedOut:
      return {"The server took too long", "The server did not answer in time."};
    case LoadFailureKind::SecureConnectionFailed:
      return {"No secure connection", "A secure connection to the server could not be made."};
    case LoadFailureKind::UntrustedCertificate:
      return {"The server's certificate is not trusted",
              "The server could not prove that it is the one at this address, so Tovrel Terminal did not open "
              "the page."};
    case LoadFailureKind::Stopped:
    case LoadFailureKind::Other:
      break;
  }
  return {"The page could not be loaded", "Something went wrong while loading the page."};
}

bridge::TemplateValues page_values(std::string_view address) {
  bridge::TemplateValues values;
  values.raw.emplace("style", bridge::embedded_text(embedded::host_page_css()));
  values.raw.emplace("retry_script", bridge::embedded_text(embedded::retry_js()));
  values.raw.emplace("address", escape_html(address));
  return values;
}

}  // namespace

std::string crashed_page(std::string_view address) {
  return bridge::render_template(bridge::embedded_text(embedded::crashed_page_html()), page_values(address));
}

std::string load_failed_page(const platform::LoadFailure& failure, bool network_available) {
  const auto words = words_for(network_available ? failure.kind : LoadFailureKind::Offline);
  auto values = page_values(failure.uri);
  values.raw.emplace("heading", escape_html(words.heading));
  values.raw.emplace("explanation", escape_html(words.explanation));
  values.raw.emplace("detail", escape_html(failure.message));
  return bridge::render_template(bridge::embedded_text(embedded::load_failed_page_html()), values);
}

}  // namespace tovrel::ui
