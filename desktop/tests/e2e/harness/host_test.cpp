#include "harness/host_test.hpp"

#include <fstream>
#include <utility>

#include "harness/wait.hpp"
#include "pages/pages.hpp"

namespace tovrel::e2e {
namespace {

// Puts the certificate bundle named by $0 over the system's, in the mount namespace
// the script runs in, then becomes the program in $1.
constexpr std::string_view trusting_script = R"(mount --bind "$0" /etc/ssl/certs/ca-certificates.crt && exec "$1")";

// A point inside the menu bar's first title, from the window's top-left corner.
constexpr WindowPoint first_menu_title{20, 10};

std::string repeated(const char* key, unsigned count) {
  std::string keys;
  for (unsigned done = 0; done < count; ++done) keys += std::string(key) + " ";
  return keys;
}

}  // namespace

bool HostTest::launch_host(const HostLaunch& launch) {
  Environment environment = launch.extra;
  environment["TOVREL_TEST_REMOTE_URL"] = launch.address;
  if (launch.trust_test_certificate) {
    auto bundle = write_test_certificate();
    auto unshare = find_program("unshare");
    if (!bundle || !unshare) {
      if (!unshare) ADD_FAILURE() << "unshare is not installed";
      return false;
    }
    // unshare and sh each exec the next, so the host keeps the process the test started.
    // A user namespace of its own, where the test's user is root, lets any user make
    // the mount namespace; files the host writes still belong to that user.
    host_ = this->launch(*unshare,
                         {"--mount", "--map-root-user", "--", "sh", "-c", std::string(trusting_script),
                          bundle->string(), launch.executable.string()},
                         environment);
  } else {
    host_ = this->launch(launch.executable, {}, environment);
  }
  if (host_ == nullptr) return false;
  auto window = wait_for_window_of(*host_);
  if (!window) {
    ADD_FAILURE() << "the host showed no window";
    return false;
  }
  window_ = *window;
  return true;
}

std::optional<std::filesystem::path> HostTest::write_test_certificate() const {
  const auto path = home().root() / "trusted-certificates.crt";
  const auto certificate = embedded::e2e_test_certificate();
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(certificate.data()), static_cast<std::streamsize>(certificate.size()));
  if (!file.flush()) {
    ADD_FAILURE() << "cannot write " << path;
    return std::nullopt;
  }
  return path;
}

std::optional<nlohmann::json> HostTest::start_host(const std::filesystem::path& executable, std::string_view path,
                                                   std::string_view ready_report, const Environment& extra) {
  if (!launch_host({executable, server().url(path), extra})) return std::nullopt;
  return expect_report(ready_report);
}

std::optional<nlohmann::json> HostTest::start_host(const std::filesystem::path& executable, TestPage page,
                                                   std::string_view ready_report) {
  server().serve("/", std::move(page));
  return start_host(executable, "/", ready_report);
}

std::optional<nlohmann::json> HostTest::expect_report(std::string_view name, std::chrono::milliseconds timeout) {
  auto report = server().wait_for_report(name, timeout);
  if (!report) {
    ADD_FAILURE() << "the page did not report \"" << name << "\" in time";
    return std::nullopt;
  }
  if (report->is_object() && report->contains("pageError")) {
    ADD_FAILURE() << "the page failed before reporting \"" << name << "\": " << report->at("pageError");
    return std::nullopt;
  }
  return report;
}

std::optional<std::string> HostTest::copied_page_text() {
  // The copy reaches the clipboard a while after the keys, and a page with nothing to
  // copy leaves the clipboard alone, so whatever an earlier copy left there would pass
  // for this one's text; taken first, the clipboard holds only what this copy puts.
  constexpr std::chrono::seconds copy_timeout{5};
  x11().take_selection("CLIPBOARD");
  if (!input().send_keys(window_, "ctrl+shift+a ctrl+shift+c")) return std::nullopt;
  if (!wait_until([&] { return x11().selection_owned_by_another("CLIPBOARD"); }, copy_timeout)) return std::nullopt;
  return x11().selection_text("CLIPBOARD", copy_timeout);
}

bool HostTest::wait_for_page_text(std::string_view text) {
  std::optional<std::string> copied;
  const bool shown = wait_until(
      [&] {
        copied = copied_page_text();
        return copied && copied->find(text) != std::string::npos;
      },
      default_timeout);
  if (!shown) ADD_FAILURE() << "the window does not show \"" << text << "\"; copied: " << copied.value_or("nothing");
  return shown;
}

bool HostTest::perform(const UserAction& action) {
  if (action.menu_item) return choose_menu_item(*action.menu_item);
  return input().send_keys(window_, action.keys);
}

bool HostTest::wait_for_full_screen() {
  const auto screen = x11().screen();
  if (!screen) return false;
  return wait_until(
      [&] {
        const auto geometry = x11().geometry(window_);
        return geometry && geometry->width == screen->width && geometry->height == screen->height;
      },
      default_timeout);
}

bool HostTest::choose_menu_item(MenuItemPosition position) {
  const auto popups_shown = [&] { return !x11().popups_of(host_->pid()).empty(); };
  // A submenu still closing from an earlier choice would pass for the one this click
  // opens.
  if (!wait_until([&] { return !popups_shown(); }, default_timeout)) return false;
  if (!input().click(window_, first_menu_title)) return false;
  // Keys pressed before the submenu has taken the keyboard would reach the page.
  if (!wait_until(popups_shown, default_timeout)) return false;
  // A submenu opened by a click has no item selected: Right walks the bar, the first
  // Down selects the first item.
  return input().press_keys(repeated("Right", position.submenu) + repeated("Down", position.item + 1) + "Return");
}

}  // namespace tovrel::e2e
