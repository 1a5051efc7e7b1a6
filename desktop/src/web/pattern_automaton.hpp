#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tovrel::web::url_pattern {

// A small nondeterministic automaton over Unicode code points, built from
// fragments and run by simulating every state at once. Matching takes time
// proportional to the input times the pattern, never more, so a hostile URL
// cannot make the access check slow; nothing recurses, so no input is too long.
class Automaton {
 public:
  // A partly built piece: its entry state and the exits still to be connected.
  struct Fragment {
    std::size_t start = 0;
    std::vector<std::size_t> exits;  // indexes of states whose `next` is still open
  };

  Fragment empty();
  Fragment literal(std::string_view text);
  // Exactly one code point other than `excluded` (any code point without it).
  Fragment any_except(std::optional<char32_t> excluded);
  Fragment sequence(Fragment first, Fragment second);
  Fragment optional(Fragment inner);
  Fragment zero_or_more(Fragment inner);
  Fragment one_or_more(Fragment inner);
  // Makes `whole` the automaton's pattern; call once, before matches().
  void accept(Fragment whole);

  // True when the whole of `text` matches. Invalid UTF-8 bytes read as U+FFFD.
  bool matches(std::string_view text) const;

 private:
  enum class Kind { Epsilon, Split, CodePoint, AnyExcept, Any, Accept };
  static constexpr std::size_t open = static_cast<std::size_t>(-1);
  struct State {
    Kind kind = Kind::Epsilon;
    char32_t code_point = 0;
    std::size_t next = open;
    std::size_t alternative = open;  // Split only
  };

  std::size_t add(State state);
  void connect(const std::vector<std::size_t>& exits, std::size_t target);
  void enter(std::size_t state, std::vector<std::size_t>& set, std::vector<std::size_t>& seen,
             std::size_t generation) const;

  std::vector<State> states_;
  std::size_t start_ = open;
};

}  // namespace tovrel::web::url_pattern
