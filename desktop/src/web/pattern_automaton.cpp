/*
 * Builds a graph of states from pattern pieces and tests a text by moving a set of live states
 * through it, one code point at a time. Builders return a Fragment whose exits are states with
 * `next` unset; joining fragments fills those in, and accept() closes the last ones and sets the
 * start. Use a fragment once, since joining it again would overwrite its exits. matches() only
 * reads the graph.
 */
#include "web/pattern_automaton.hpp"

#include <string>

#include "web/text_encoding.hpp"

namespace tovrel::web::url_pattern {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

char32_t next_code_point(std::string_view text, std::size_t& at) {
  return web::next_code_point(text, at).value_or(replacement_character);
}

std::u32string decode(std::string_view text) {
  std::u32string code_points;
  for (std::size_t at = 0; at < text.size();) code_points.push_back(next_code_point(text, at));
  return code_points;
}

}  // namespace

// Hands out an index because a pointer would dangle when states_ grows.
std::size_t Automaton::add(State state) {
  states_.push_back(state);
  return states_.size() - 1;
}

void Automaton::connect(const std::vector<std::size_t>& exits, std::size_t target) {
  for (const std::size_t exit : exits) states_[exit].next = target;
}

Automaton::Fragment Automaton::empty() {
  const std::size_t state = add({Kind::Epsilon});
  return {state, {state}};
}

Automaton::Fragment Automaton::literal(std::string_view text) {
  // Starting from an Epsilon gives an empty text a valid fragment too; "ab" becomes Epsilon, a, b,
  // with only b left open.
  Fragment whole = empty();
  for (const char32_t code_point : decode(text)) {
    const std::size_t state = add({Kind::CodePoint, code_point});
    whole = sequence(std::move(whole), {state, {state}});
  }
  return whole;
}

Automaton::Fragment Automaton::any_except(std::optional<char32_t> excluded) {
  const std::size_t state = excluded ? add({Kind::AnyExcept, *excluded}) : add({Kind::Any});
  return {state, {state}};
}

Automaton::Fragment Automaton::sequence(Fragment first, Fragment second) {
  connect(first.exits, second.start);
  return {first.start, std::move(second.exits)};
}

// A Split state offers two ways on: `next` is always left open as an exit,
// `alternative` leads into the repeated or optional piece.
Automaton::Fragment Automaton::optional(Fragment inner) {
  const std::size_t split = add({Kind::Split, 0, open, inner.start});
  // Skipping the piece and finishing it leave by the same exits.
  inner.exits.push_back(split);
  return {split, std::move(inner.exits)};
}

Automaton::Fragment Automaton::zero_or_more(Fragment inner) {
  const std::size_t split = add({Kind::Split, 0, open, inner.start});
  connect(inner.exits, split);
  return {split, {split}};
}

Automaton::Fragment Automaton::one_or_more(Fragment inner) {
  const std::size_t split = add({Kind::Split, 0, open, inner.start});
  connect(inner.exits, split);
  // Same loop as zero_or_more(), but entered at the piece, so it must be read once before the
  // split offers a way out.
  return {inner.start, {split}};
}

void Automaton::accept(Fragment whole) {
  connect(whole.exits, add({Kind::Accept}));
  start_ = whole.start;
}

// Adds `state` and every state reachable from it without reading input.
void Automaton::enter(std::size_t state, std::vector<std::size_t>& set, std::vector<std::size_t>& seen,
                      std::size_t generation) const {
  std::vector<std::size_t> pending{state};
  while (!pending.empty()) {
    const std::size_t current = pending.back();
    pending.pop_back();
    // Also ends loops that read nothing, such as zero_or_more(empty()).
    if (seen[current] == generation) continue;
    seen[current] = generation;
    const State& s = states_[current];
    if (s.kind == Kind::Epsilon) {
      pending.push_back(s.next);
    } else if (s.kind == Kind::Split) {
      pending.push_back(s.alternative);
      pending.push_back(s.next);
    } else {
      set.push_back(current);
    }
  }
}

bool Automaton::matches(std::string_view text) const {
  if (start_ == open) return false;
  // Filled with a value no generation reaches, so nothing counts as seen at generation 0.
  std::vector<std::size_t> seen(states_.size(), open);
  std::vector<std::size_t> current;
  std::vector<std::size_t> next;
  std::size_t generation = 0;
  enter(start_, current, seen, generation);
  for (std::size_t at = 0; at < text.size() && !current.empty();) {
    const char32_t code_point = next_code_point(text, at);
    // A new number outdates all marks without refilling seen.
    ++generation;
    next.clear();
    for (const std::size_t index : current) {
      const State& s = states_[index];
      const bool takes = (s.kind == Kind::Any) || (s.kind == Kind::CodePoint && s.code_point == code_point) ||
                         (s.kind == Kind::AnyExcept && s.code_point != code_point);
      if (takes) enter(s.next, next, seen, generation);
    }
    current.swap(next);
  }
  // Accept takes no input, so it counts only here: for pattern "a", text "ab" reaches Accept after
  // a and loses it at b.
  for (const std::size_t index : current) {
    if (states_[index].kind == Kind::Accept) return true;
  }
  return false;
}

}  // namespace tovrel::web::url_pattern
