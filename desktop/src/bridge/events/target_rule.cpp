/*
 * Encodes a rule as a bit mask of listener kinds plus a label that may have to match. The
 * factories pick the mask, selects tests kind and then label, and passes adds the exception for
 * Any listeners.
 */
#include "bridge/events/target_rule.hpp"

#include <initializer_list>

namespace tovrel::bridge {
namespace {

using Kind = EmitTarget::Kind;

// The shift is the enum value, so that must stay below the bit width of unsigned.
constexpr unsigned bit(Kind kind) { return 1u << static_cast<unsigned>(kind); }

constexpr unsigned kinds(std::initializer_list<Kind> list) {
  unsigned mask = 0;
  for (const Kind kind : list) mask |= bit(kind);
  return mask;
}

constexpr unsigned all_kinds =
    kinds({Kind::Any, Kind::AnyLabel, Kind::App, Kind::Window, Kind::Webview, Kind::WebviewWindow});

// The listener kinds that each emit target reaches; all of them but App also
// need the listener's label to equal the target's.
constexpr unsigned reached_by(Kind target) {
  // For example, a Window target reaches AnyLabel and Window listeners but not WebviewWindow ones.
  switch (target) {
    case Kind::Any: return all_kinds;
    case Kind::AnyLabel: return kinds({Kind::AnyLabel, Kind::Window, Kind::Webview, Kind::WebviewWindow});
    case Kind::App: return kinds({Kind::App});
    case Kind::Window: return kinds({Kind::AnyLabel, Kind::Window});
    case Kind::Webview: return kinds({Kind::AnyLabel, Kind::Webview});
    case Kind::WebviewWindow: return kinds({Kind::AnyLabel, Kind::WebviewWindow});
  }
  // An unlisted kind yields an empty mask, which selects nothing.
  return 0;
}

}  // namespace

TargetRule::TargetRule(unsigned accepted_kinds, bool match_label, std::string label)
    : accepted_kinds_(accepted_kinds), match_label_(match_label), label_(std::move(label)) {}

TargetRule TargetRule::everything() { return {all_kinds, false, {}}; }

TargetRule TargetRule::to(const EmitTarget& target) {
  return {reached_by(target.kind), has_label(target.kind), target.label};
}

TargetRule TargetRule::of_window(std::string label) {
  return {kinds({Kind::Window, Kind::WebviewWindow}), true, std::move(label)};
}

TargetRule TargetRule::of_webview(std::string label) {
  return {kinds({Kind::Webview, Kind::WebviewWindow}), true, std::move(label)};
}

bool TargetRule::selects(const EmitTarget& listener) const {
  // With of_window("main"), a Webview listener on main fails here by kind, while a Window listener
  // on tools fails below by label.
  if ((accepted_kinds_ & bit(listener.kind)) == 0) return false;
  return !match_label_ || listener.label == label_;
}

bool TargetRule::passes(const EmitTarget& listener) const { return listener.kind == Kind::Any || selects(listener); }

}  // namespace tovrel::bridge
