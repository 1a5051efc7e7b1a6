/*
 * Checks how a window recovers from failed loads, crashing pages and network changes, by playing
 * rows of events and comparing the full list of actions they bring. Small builder functions keep
 * the rows readable, and a player passes each event to the recovery rules. The player also keeps
 * what the rules need from outside: the time, the address shown and the tokens of the tries asked
 * for. No timer runs; a row says when one is due.
 */
#include "ui/shell/window_recovery.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/shell/host_pages.hpp"

namespace tovrel::ui {

// Prints an action as a row writes it, so a failing row shows the whole trace.
void PrintTo(const RecoveryAction& action, std::ostream* out) {
  using Kind = RecoveryAction::Kind;
  // googletest finds this printer through the namespace of the action's type, so it has to stay
  // outside the unnamed one. The token is not printed, as no row names one.
  switch (action.kind) {
    case Kind::ShowCrashPage: *out << "crash page"; return;
    case Kind::ShowFailurePage: *out << "failure page loading " << action.address; return;
    case Kind::Reload: *out << "reload"; return;
    case Kind::LoadApp: *out << "load the app"; return;
    case Kind::Load: *out << "load " << action.address; return;
    case Kind::TryAfter: *out << "try in " << action.delay_ms << " ms"; return;
    case Kind::ReloadAfter: *out << "reload in " << action.delay_ms << " ms"; return;
  }
}

namespace {

using namespace std::chrono_literals;
using platform::LoadFailureKind;
using Kind = RecoveryAction::Kind;

constexpr const char* app = "https://terminal.tovrel.com/";
// An address inside the app's origin but not its start page: a failure here is tried again at this
// address, while one outside the origin leads back to the app.
constexpr const char* app_page = "https://terminal.tovrel.com/session/2?tab=1";
// Where a frame or a link may send the window.
constexpr const char* elsewhere = "http://127.0.0.1:9/";

// What the window, the system, the user or a timer reports.
struct Event {
  enum class Kind {
    Fail,
    Commit,
    Finish,
    Crash,
    Wait,
    Network,
    TryDue,
    StaleTryDue,
    CrashReloadDue,
    Reload,
    Navigate,
  };
  // Within Event this name means the enum above, not the alias for the action kinds that the rest
  // of the tests use.
  Kind kind;
  // Read for Fail, Commit and Navigate; the fields below each serve a single kind of event.
  std::string address{};
  LoadFailureKind failure = LoadFailureKind::NotAnswering;
  bool network_available = true;
  std::chrono::seconds wait{};
};

// A plain fail() is the app's own address not answering, the case that leads to a failure page and
// a delayed try.
Event fail(std::string address = app, LoadFailureKind kind = LoadFailureKind::NotAnswering) {
  return {Event::Kind::Fail, std::move(address), kind};
}
Event commit(std::string address = app) { return {Event::Kind::Commit, std::move(address)}; }
Event finish() { return {Event::Kind::Finish}; }
Event crash() { return {Event::Kind::Crash}; }
// The fields are filled by position, so those before the wait need some value; a Wait event reads
// none of them.
Event wait(std::chrono::seconds how_long) { return {Event::Kind::Wait, {}, {}, true, how_long}; }
Event network(bool available) { return {Event::Kind::Network, {}, {}, available}; }
// The timer of the latest try that was asked for is over.
Event try_due() { return {Event::Kind::TryDue}; }
// The timer of the try before it is over.
Event stale_try_due() { return {Event::Kind::StaleTryDue}; }
Event crash_reload_due() { return {Event::Kind::CrashReloadDue}; }
Event reload() { return {Event::Kind::Reload}; }
Event navigate(std::string address) { return {Event::Kind::Navigate, std::move(address)}; }

// The address is the one the next try will load, not always the one that failed: a failure
// elsewhere expects the app's address here.
RecoveryAction failure_page(std::string next_address = app) { return {Kind::ShowFailurePage, 0, next_address}; }
RecoveryAction try_in(std::uint32_t ms) { return {Kind::TryAfter, ms}; }
RecoveryAction reload_in(std::uint32_t ms) { return {Kind::ReloadAfter, ms}; }
// Carries its address, unlike load_app; rows use it where a page inside the app's origin is tried
// again as it was.
RecoveryAction load(std::string address) { return {Kind::Load, 0, std::move(address)}; }
const RecoveryAction crash_page{Kind::ShowCrashPage};
const RecoveryAction reload_page{Kind::Reload};
const RecoveryAction load_app{Kind::LoadApp};

// Plays a row against a window whose app is at `app`, standing in for the
// engine only where the rules read it: a host page it is told to show
// commits at once, and the web view shows what committed last.
class Player {
 public:
  // Collects the actions of all events in one list, so a row also proves that an event brought
  // nothing: an unexpected action would shift or lengthen the list.
  RecoveryActions play(const std::vector<Event>& events) {
    RecoveryActions all;
    for (const auto& event : events) {
      for (auto& action : answer(event)) {
        // Tokens are kept in the order the tries were asked for, so a row can let the latest or
        // the one before it fall due.
        if (action.kind == Kind::TryAfter) tries_.push_back(action.token);
        // Worked out before the action is moved into the list on the next line.
        const bool host_page = action.kind == Kind::ShowFailurePage || action.kind == Kind::ShowCrashPage;
        all.push_back(std::move(action));
        // This commit must not pass for a loaded app. If it did, the failure page would restart
        // the schedule and the second failure in a row would wait 1000 ms again instead of 2000.
        if (host_page) did_commit(std::string(host_page_address));
      }
    }
    return all;
  }

 private:
  RecoveryActions answer(const Event& event) {
    switch (event.kind) {
      // The app's own failures, those of other origins and stops made on purpose all come in here;
      // the rules tell them apart by address and kind.
      case Event::Kind::Fail: return recovery_.did_fail_load({event.address, event.failure, "engine words"});
      case Event::Kind::Commit: did_commit(event.address); return {};
      // Finishing is reported with the time, from which the 10 s of staying up are counted.
      case Event::Kind::Finish: recovery_.did_finish_load(now_); return {};
      // Until something commits, the shown address is empty, and the rules then load the app
      // because there is no page to reload.
      case Event::Kind::Crash: return recovery_.did_terminate_web_process(now_, shown_);
      // Time moves only here, so no test has to sleep. In the recovery row a crash 1 s after the
      // first finish waits 250 ms, while one 11 s after the second finish reloads at once.
      case Event::Kind::Wait: now_ += event.wait; return {};
      case Event::Kind::Network: return recovery_.did_change_network(event.network_available);
      // Needs a try asked for earlier in the row; without one the index wraps round and at()
      // throws.
      case Event::Kind::TryDue: return recovery_.did_reach_try(tries_.at(tries_.size() - 1));
      // Needs two tries. In the overtaken row the tokens are those of the 1000 and 2000 ms tries,
      // and the first one coming due must bring no action.
      case Event::Kind::StaleTryDue: return recovery_.did_reach_try(tries_.at(tries_.size() - 2));
      case Event::Kind::CrashReloadDue: return recovery_.did_reach_crash_reload(shown_);
      // The shown address decides: a loaded page is reloaded, but the crash page or an empty view
      // leads to loading the app.
      case Event::Kind::Reload: return recovery_.did_ask_reload(shown_);
      // Brings no action itself; its effect shows at the next crash. After the crash page, leaving
      // for the app makes that crash reload at once, while the host page's own address leaves the
      // count as it was.
      case Event::Kind::Navigate: recovery_.did_allow_navigation(event.address); return {};
    }
    return {};
  }

  void did_commit(std::string address) {
    // Told before the move below, which leaves the address without a usable value.
    recovery_.did_commit(address);
    shown_ = std::move(address);
  }

  WindowRecovery recovery_{app};
  // The real clock is read once for a starting point; the rules compare only times derived from
  // it.
  WindowRecovery::Clock::time_point now_ = WindowRecovery::Clock::now();
  // What committed last, host pages included, and empty at first.
  std::string shown_;
  std::vector<FailedLoad::Token> tries_;
};

// One story: the reason is printed on failure, the events are played in order and the actions must
// match exactly, in number and order.
struct Row {
  const char* reason;
  std::vector<Event> events;
  RecoveryActions expected;
};

// The figures are the ones the README promises for a failed load (1, 2, 4, 8
// and 16 s, then every 30 s; at once when the network comes back) and the
// ones it states for a crashing page (a reload at once, then after 0.25, 0.5
// and 1 s, then the crash page), written out rather than read from the code.
const Row rows[] = {
    {"a server that stays down is tried after 1, 2, 4, 8 and 16 s, then every 30 s for good",
     {fail(), try_due(), fail(), try_due(), fail(), try_due(), fail(), try_due(), fail(), try_due(), fail(), try_due(),
      fail(), try_due(), fail(), try_due()},
     {failure_page(), try_in(1000),  load_app, failure_page(), try_in(2000),  load_app,
      failure_page(), try_in(4000),  load_app, failure_page(), try_in(8000),  load_app,
      failure_page(), try_in(16000), load_app, failure_page(), try_in(30000), load_app,
      failure_page(), try_in(30000), load_app, failure_page(), try_in(30000), load_app}},
    {"a page that loads starts the schedule again from the top",
     {fail(), try_due(), fail(), commit(), fail()},
     {failure_page(), try_in(1000), load_app, failure_page(), try_in(2000), failure_page(), try_in(1000)}},
    {"the network coming back tries at once, and the try it overtook does nothing",
     {fail(), network(false), network(true), try_due()},
     {failure_page(), try_in(1000), failure_page(), load_app}},
    {"the network coming back still tries once the wait is 30 s",
     {fail(), try_due(), fail(), try_due(), fail(), try_due(), fail(), try_due(), fail(), try_due(), fail(),
      network(false), network(true)},
     {failure_page(), try_in(1000), load_app, failure_page(), try_in(2000), load_app, failure_page(), try_in(4000),
      load_app, failure_page(), try_in(8000), load_app, failure_page(), try_in(16000), load_app, failure_page(),
      try_in(30000), failure_page(), load_app}},
    {"an overtaken try stays overtaken when the next one is asked for",
     {fail(), reload(), fail(), stale_try_due()},
     {failure_page(), try_in(1000), load_app, failure_page(), try_in(2000)}},
    {"a network that comes back while nothing failed is nothing to try", {network(false), network(true)}, {}},
    {"a repeated report that the network is up is no return", {fail(), network(true)}, {failure_page(), try_in(1000)}},
    {"a load stopped on purpose is no failure", {fail(app, LoadFailureKind::Stopped)}, {}},
    {"the host's own page failing to show is no failure of the app", {fail(std::string(host_page_address))}, {}},
    {"a failed address inside the app's origin is tried as it is",
     {fail(app_page), try_due(), fail(app_page), reload()},
     {failure_page(app_page), try_in(1000), load(app_page), failure_page(app_page), try_in(2000), load(app_page)}},
    {"a failed address outside the app is never tried: the tries and a reload load the app",
     {fail(elsewhere), try_due(), fail(app), reload()},
     {failure_page(app), try_in(1000), load_app, failure_page(app), try_in(2000), load_app}},
    {"the network coming back to a failure outside the app loads the app",
     {fail(elsewhere), network(false), network(true)},
     {failure_page(app), try_in(1000), failure_page(app), load_app}},
    {"a host that only begins like the app's is another origin",
     {fail("https://terminal.tovrel.com.example.test/"), try_due()},
     {failure_page(app), try_in(1000), load_app}},
    {"another port of the app's host is another origin",
     {fail("https://terminal.tovrel.com:8443/"), try_due()},
     {failure_page(app), try_in(1000), load_app}},
    {"plain http on the app's host is another origin",
     {fail("http://terminal.tovrel.com/"), try_due()},
     {failure_page(app), try_in(1000), load_app}},
    {"a crashing page is reloaded at once, then after 0.25, 0.5 and 1 s, then the crash page stays",
     {commit(), crash(), commit(), crash(), crash_reload_due(), crash(), crash_reload_due(), crash(),
      crash_reload_due(), crash()},
     {reload_page, reload_in(250), reload_page, reload_in(500), reload_page, reload_in(1000), reload_page, crash_page}},
    {"a page that stayed up 10 s has recovered: its next crash reloads at once",
     {commit(), crash(), finish(), wait(1s), crash(), crash_reload_due(), finish(), wait(11s), crash()},
     {reload_page, reload_in(250), reload_page, reload_page}},
    {"a web view that never showed anything is loaded from the app's address", {crash()}, {load_app}},
    {"the crash page's own process ending shows it again instead of reloading",
     {commit(), crash(), crash(), crash(), crash(), crash(), crash()},
     {reload_page, reload_in(250), reload_in(500), reload_in(1000), crash_page, crash_page}},
    {"leaving the crash page is the user's retry, so the count starts afresh",
     {commit(), crash(), crash(), crash(), crash(), crash(), navigate(app), commit(), crash()},
     {reload_page, reload_in(250), reload_in(500), reload_in(1000), crash_page, reload_page}},
    {"the host page's own load is no way out of the crash page",
     {commit(), crash(), crash(), crash(), crash(), crash(), navigate(std::string(host_page_address)), crash()},
     {reload_page, reload_in(250), reload_in(500), reload_in(1000), crash_page, crash_page}},
    {"a reload on the crash page loads the app",
     {commit(), crash(), crash(), crash(), crash(), crash(), reload()},
     {reload_page, reload_in(250), reload_in(500), reload_in(1000), crash_page, load_app}},
    {"the failure page's own process ending shows it again",
     {fail(), crash()},
     {failure_page(), try_in(1000), failure_page()}},
    {"the user's reload reloads a page, and loads the app while nothing has loaded",
     {reload(), commit(), reload()},
     {load_app, reload_page}},
};

TEST(WindowRecovery, EachSequenceOfEventsGetsItsActions) {
  for (const auto& row : rows) {
    // A new player for each row, since failures, crashes and tokens carry over from event to
    // event.
    Player player;
    EXPECT_EQ(player.play(row.events), row.expected) << row.reason;
  }
}

}  // namespace
}  // namespace tovrel::ui
