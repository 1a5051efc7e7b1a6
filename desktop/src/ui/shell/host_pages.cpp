/*
 * Builds the pages the host shows in place of one that crashed or failed to load. A fragment is
 * filled with the address and texts, then set into the common page frame together with the retry
 * script. For a failed load, the failure's kind and the network state pick the words, and the
 * address of the next try picks the sentence that tells the user what will happen.
 */
#include "ui/shell/host_pages.hpp"

#include <initializer_list>
#include <utility>

#include "bridge/scripts/embedded_scripts.hpp"
#include "bridge/scripts/template.hpp"
#include "ui/shell/embedded_pages.hpp"
#include "ui/shell/html_text.hpp"

namespace tovrel::ui {
namespace {

using platform::LoadFailureKind;

// Both views point at string literals, so they stay valid after words_for returns.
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
    case LoadFailureKind::ProxyRefused:
      return {"The proxy refused the connection",
              "Tovrel Terminal reaches the network through a proxy, and it did not let the connection through. "
              "Check that the proxy runs and that the proxy settings are right."};
    case LoadFailureKind::TimedOut: return {"The server took too long", "The server did not answer in time."};
    case LoadFailureKind::SecureConnectionFailed:
      return {"No secure connection", "A secure connection to the server could not be made."};
    case LoadFailureKind::UntrustedCertificate:
      return {"The server's certificate is not trusted",
              "The server could not prove that it is the one at this address, so Tovrel Terminal did not open "
              "the page."};
    // Both take the general words below. FailedLoad::did_fail returns nothing for Stopped, so no
    // try is scheduled for it.
    case LoadFailureKind::Stopped:
    case LoadFailureKind::Other: break;
  }
  return {"The page could not be loaded", "Something went wrong while loading the page."};
}

// Every value is escaped here, so no fragment can put raw text into a page.
std::string host_page(std::span<const std::uint8_t> fragment, std::string_view address,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> texts = {}) {
  bridge::TemplateValues fragment_values;
  fragment_values.raw.emplace("address", escape_html(address));
  for (const auto& [key, text] : texts) fragment_values.raw.emplace(std::string(key), escape_html(text));
  bridge::TemplateValues page_values;
  // The fragment's own markup must survive, so the rendered result goes in as it is; its values
  // were escaped above, and escaping here would show its tags as text.
  page_values.raw.emplace("content", bridge::render_template(bridge::embedded_text(fragment), fragment_values));
  page_values.raw.emplace("retry_script", bridge::embedded_text(embedded::retry_js()));
  return bridge::render_template(bridge::embedded_text(embedded::host_page_html()), page_values);
}

}  // namespace

std::string crashed_page(std::string_view address) { return host_page(embedded::crashed_page_html(), address); }

std::string load_failed_page(const platform::LoadFailure& failure, bool network_available,
                             std::string_view next_address) {
  const auto words = words_for(network_available ? failure.kind : LoadFailureKind::Offline);
  // Copied into a string because the proxy sentence may be appended. That sentence follows the
  // Offline words too: a lost network replaces the words, not the proxy or the message.
  std::string explanation(words.explanation);
  if (!failure.proxy.empty()) explanation += " The proxy is " + failure.proxy + ".";
  // Compared as exact text, so a next address that differs from failure.uri by one trailing slash
  // gets the second wording.
  const std::string_view retry_words =
      next_address == failure.uri
          ? "Tovrel Terminal tries again by itself, and at once when the network comes back. Each try loads:"
          : "This address is not part of the app, so Tovrel Terminal does not try it again. It goes back to the app "
            "by itself, and at once when the network comes back. Each try loads:";
  // The texts are views into locals and the failure, which is enough because host_page makes
  // escaped copies before it returns.
  return host_page(embedded::load_failed_page_html(), failure.uri,
                   {{"heading", words.heading},
                    {"explanation", explanation},
                    {"detail", failure.message},
                    {"retry_words", retry_words},
                    {"next_address", next_address}});
}

}  // namespace tovrel::ui
