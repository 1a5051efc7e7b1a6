/*
 * Splits a whole URL pattern by walking its lenient tokens through a state machine. Each state
 * looks for the separators that can end it, and change_state() then records the text from
 * component_start_ up to the current token. Where the meaning of text shows only later, the parser
 * scans ahead and rewinds: "https" is read once to find the ":" and again as the protocol. Tokens
 * inside braces are passed over, so they never separate.
 */
#include "web/url_pattern_string.hpp"

#include <vector>

#include "web/url_pattern_component.hpp"
#include "web/url_pattern_tokens.hpp"

namespace tovrel::web::url_pattern {
namespace {

// Init and Authority only scan: they read until a separator tells what the text is, and it is then
// read again under its real state.
enum class State { Init, Protocol, Authority, Username, Password, Hostname, Port, Pathname, Search, Hash, Done };

// The enum's values are array indexes, so ComponentKind and the size of ComponentStrings must
// change together.
std::size_t slot(ComponentKind kind) { return static_cast<std::size_t>(kind); }

std::optional<ComponentKind> component_of(State state) {
  switch (state) {
    case State::Protocol: return ComponentKind::Protocol;
    case State::Username: return ComponentKind::Username;
    case State::Password: return ComponentKind::Password;
    case State::Hostname: return ComponentKind::Hostname;
    case State::Port: return ComponentKind::Port;
    case State::Pathname: return ComponentKind::Pathname;
    case State::Search: return ComponentKind::Search;
    case State::Hash: return ComponentKind::Hash;
    case State::Init:
    case State::Authority:
    case State::Done: return std::nullopt;
  }
  return std::nullopt;
}

bool is_one_of(State state, std::initializer_list<State> states) {
  for (const State candidate : states) {
    if (candidate == state) return true;
  }
  return false;
}

class StringParser {
 public:
  StringParser(std::string_view input, std::vector<Token> tokens) : input_(input), tokens_(std::move(tokens)) {}

  Result<ComponentStrings> run() {
    while (index_ < tokens_.size() && error_.empty()) {
      // A round consumes one token, unless a state change or a rewind sets this to 0 because it
      // has placed index_ itself.
      increment_ = 1;
      if (tokens_[index_].type == TokenType::End) {
        if (!at_end()) break;
      } else if (group_depth_ > 0) {
        // Inside "{...}" nothing separates components.
        if (is(TokenType::Close)) --group_depth_;
      } else if (is(TokenType::Open)) {
        ++group_depth_;
      } else {
        step();
      }
      index_ += increment_;
    }
    if (!error_.empty()) return Error{error_};
    if (!result_[slot(ComponentKind::Protocol)]) return Error{"a URL pattern must begin with a protocol"};
    return result_;
  }

 private:
  // Returns false once the parse is complete.
  bool at_end() {
    // No protocol separator was found, so the pattern is relative. It is still read to the end,
    // and run() then refuses it for lacking a protocol.
    if (state_ == State::Init) {
      rewind();
      if (is_char(index_, "#")) {
        change_state(State::Hash, 1);
      } else if (is_search_prefix()) {
        change_state(State::Search, 1);
      } else {
        change_state(State::Pathname, 0);
      }
      return true;
    }
    if (state_ == State::Authority) {
      rewind_to(State::Hostname);
      return true;
    }
    change_state(State::Done, 0);
    return false;
  }

  void step() {
    switch (state_) {
      case State::Init:
        if (is_char(index_, ":")) rewind_to(State::Protocol);
        break;
      case State::Protocol:
        if (is_char(index_, ":")) leave_protocol();
        break;
      case State::Authority:
        // Only the "@" shows that the text before it holds a user name, so nothing is recorded
        // until the scan has found one or passed the authority.
        if (is_char(index_, "@")) {
          rewind_to(State::Username);
        } else if (is_char(index_, "/") || is_search_prefix() || is_char(index_, "#")) {
          rewind_to(State::Hostname);
        }
        break;
      case State::Username:
        if (is_char(index_, ":")) {
          change_state(State::Password, 1);
        } else if (is_char(index_, "@")) {
          change_state(State::Hostname, 1);
        }
        break;
      case State::Password:
        if (is_char(index_, "@")) change_state(State::Hostname, 1);
        break;
      case State::Hostname:
        // Colons within brackets belong to an IPv6 address: in "[::1]:8080" only the one after "]"
        // starts the port.
        if (is_char(index_, "[")) {
          ++ipv6_bracket_depth_;
        } else if (is_char(index_, "]") && ipv6_bracket_depth_ > 0) {
          --ipv6_bracket_depth_;
        } else if (is_char(index_, ":") && ipv6_bracket_depth_ == 0) {
          change_state(State::Port, 1);
        } else {
          leave_towards_path();
        }
        break;
      case State::Port: leave_towards_path(); break;
      case State::Pathname:
        if (is_search_prefix()) {
          change_state(State::Search, 1);
        } else if (is_char(index_, "#")) {
          change_state(State::Hash, 1);
        }
        break;
      case State::Search:
        if (is_char(index_, "#")) change_state(State::Hash, 1);
        break;
      case State::Hash:
      case State::Done: break;
    }
  }

  void leave_protocol() {
    // Must be set before change_state(), which uses it to choose the default path.
    protocol_is_special_ = protocol_matches_special_scheme(component_text());
    if (!error_.empty()) return;
    const bool slashes = is_char(index_ + 1, "/") && is_char(index_ + 2, "/");
    if (slashes) {
      change_state(State::Authority, 3);
    } else {
      // Without "//" a special scheme still has an authority, while "data:*" goes straight to its
      // path.
      change_state(protocol_is_special_ ? State::Authority : State::Pathname, 1);
    }
  }

  void leave_towards_path() {
    // The "/" is kept as the path's first character, while "?" and "#" are skipped as mere
    // separators.
    if (is_char(index_, "/")) {
      change_state(State::Pathname, 0);
    } else if (is_search_prefix()) {
      change_state(State::Search, 1);
    } else if (is_char(index_, "#")) {
      change_state(State::Hash, 1);
    }
  }

  bool protocol_matches_special_scheme(std::string_view protocol) {
    // The protocol may itself be a pattern, as in "http{s}?", so it is compiled and tried rather
    // than compared as text.
    auto compiled = ComponentPattern::compile(protocol, ComponentKind::Protocol);
    if (!compiled) {
      error_ = compiled.error().message;
      return false;
    }
    return compiled->matches_a_special_scheme();
  }

  // Records the component just read, then fills in the empty forms of the
  // components the string skipped on its way to the next one.
  void change_state(State next, std::size_t skip) {
    // Must run before state_ and index_ move, since component_text() reads up to the current
    // token.
    if (const auto kind = component_of(state_)) result_[slot(*kind)] = std::string(component_text());
    if (state_ != State::Init && next != State::Done) {
      using enum State;
      const bool before_host = is_one_of(state_, {Protocol, Authority, Username, Password});
      if (before_host && is_one_of(next, {Port, Pathname, Search, Hash})) set_if_absent(ComponentKind::Hostname, "");
      if ((before_host || state_ == Hostname) && is_one_of(next, {Pathname, Search, Hash})) {
        set_if_absent(ComponentKind::Port, "");
      }
      if ((before_host || is_one_of(state_, {Hostname, Port})) && is_one_of(next, {Search, Hash})) {
        set_if_absent(ComponentKind::Pathname, protocol_is_special_ ? "/" : "");
      }
      if ((before_host || is_one_of(state_, {Hostname, Port, Pathname})) && next == Hash) {
        set_if_absent(ComponentKind::Search, "");
      }
    }
    state_ = next;
    index_ += skip;
    component_start_ = index_;
    increment_ = 0;
  }

  void set_if_absent(ComponentKind kind, std::string_view value) {
    if (!result_[slot(kind)]) result_[slot(kind)] = std::string(value);
  }

  void rewind() {
    index_ = component_start_;
    increment_ = 0;
  }

  void rewind_to(State state) {
    rewind();
    state_ = state;
  }

  std::string_view component_text() const {
    // Token offsets are bytes into input_, so the slice keeps its escapes and braces for the
    // component's own compilation.
    const std::size_t begin = token(component_start_).index;
    return input_.substr(begin, token(index_).index - begin);
  }

  // Looking past the end yields the End token that tokenize() appends, so lookahead needs no
  // bounds checks.
  const Token& token(std::size_t at) const { return at < tokens_.size() ? tokens_[at] : tokens_.back(); }

  bool is(TokenType type) const { return token(index_).type == type; }

  // A separator counts only as a plain character: never as pattern syntax,
  // and never when escaped, so "\?" writes a "?" into a path.
  bool is_char(std::size_t at, std::string_view value) const {
    // A ":" before "/" or a digit is an InvalidChar and can separate; before a letter it is part
    // of a Name token and cannot.
    const Token& t = token(at);
    const bool plain = t.type == TokenType::Char || t.type == TokenType::InvalidChar;
    return plain && t.value == value;
  }

  // "?" is the query's separator unless it modifies the group or wildcard before it.
  bool is_search_prefix() const {
    if (is_char(index_, "?")) return true;
    if (token(index_).type != TokenType::OtherModifier || token(index_).value != "?") return false;
    if (index_ == 0) return true;
    // In "/x?q" the "?" starts the query; in "/:id?" it makes the group optional.
    const TokenType previous = token(index_ - 1).type;
    return previous != TokenType::Name && previous != TokenType::Close && previous != TokenType::Asterisk;
  }

  std::string_view input_;
  std::vector<Token> tokens_;
  ComponentStrings result_;
  State state_ = State::Init;
  std::size_t index_ = 0;
  std::size_t increment_ = 1;
  std::size_t component_start_ = 0;
  std::size_t group_depth_ = 0;
  std::size_t ipv6_bracket_depth_ = 0;
  bool protocol_is_special_ = false;
  std::string error_;
};

}  // namespace

Result<ComponentStrings> split_pattern_string(std::string_view pattern) {
  TOVREL_TRY(auto tokens, tokenize(pattern, TokenizePolicy::Lenient));
  return StringParser(pattern, std::move(tokens)).run();
}

}  // namespace tovrel::web::url_pattern
