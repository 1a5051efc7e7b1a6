/*
 * Compiles the pattern of one URL component into an automaton that recognises the values it
 * allows. compile gets the component's rules, has parse_parts cut the pattern into parts under
 * them, and lets PartBuilder turn each part into a fragment; the fragments are joined in order and
 * then accepted. The parser and the builder take the delimiter from the same rules, so they agree
 * on where a ":name" ends. matches_a_special_scheme asks a finished protocol pattern which kind of
 * scheme the other components belong to.
 */
#include "web/url_pattern_component.hpp"

#include "web/url_pattern_canonical.hpp"
#include "web/url_pattern_parts.hpp"

namespace tovrel::web::url_pattern {
namespace {

std::string_view component_name(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Protocol: return "protocol";
    case ComponentKind::Username: return "username";
    case ComponentKind::Password: return "password";
    case ComponentKind::Hostname: return "hostname";
    case ComponentKind::Port: return "port";
    case ComponentKind::Pathname: return "pathname";
    case ComponentKind::Search: return "search";
    case ComponentKind::Hash: return "hash";
  }
  return "component";
}

// The form is worked out once from the whole component pattern and copied into the lambda, which
// therefore stays valid after this call returns.
ComponentRules rules_for(ComponentKind kind, SchemeKind scheme_kind, std::string_view pattern) {
  const TextForm form = text_form(kind, scheme_kind, pattern);
  ComponentRules rules{component_name(kind), std::nullopt, "",
                       [form](std::string_view text) { return canonicalize(text, form); }};
  if (kind == ComponentKind::Hostname) rules.segment_delimiter = '.';
  // An opaque path, such as that of "mailto:a@b", gets no delimiter, so a ":name" there may run
  // across '/'.
  if (form == TextForm::HierarchicalPath) {
    rules.segment_delimiter = '/';
    rules.prefix_char = "/";
  }
  return rules;
}

// Builds the automaton piece of one part, the way a URL pattern reads as a
// regular expression: a wildcard with a prefix or suffix repeats or drops
// together with them, so "/:id?" matches "" and "/7" but never "/".
class PartBuilder {
 public:
  // Keeps a reference, so the automaton must outlive the builder.
  PartBuilder(Automaton& automaton, std::optional<char> delimiter) : automaton_(automaton), delimiter_(delimiter) {}

  Automaton::Fragment build(const Part& part) {
    // The modifier covers the text as a unit: "{ab}+" takes "ab" and "abab" but not "abb".
    if (part.kind == PartKind::FixedText) return modified(automaton_.literal(part.text), part.modifier);
    if (part.prefix.empty() && part.suffix.empty()) return modified(run(part.kind), part.modifier);
    if (part.modifier == Modifier::None || part.modifier == Modifier::Optional) {
      auto whole = automaton_.sequence(automaton_.sequence(automaton_.literal(part.prefix), run(part.kind)),
                                       automaton_.literal(part.suffix));
      return part.modifier == Modifier::None ? whole : automaton_.optional(std::move(whole));
    }
    // prefix run (suffix prefix run)* suffix, as a whole optional for "*".
    auto again = automaton_.sequence(
        automaton_.sequence(automaton_.literal(part.suffix), automaton_.literal(part.prefix)), run(part.kind));
    // For "/:p+" the prefix is "/" and there is no suffix: "/a/b" is "/a" plus one round of again,
    // while "/a/" fails because each run needs a character. Prefix and run are built anew here,
    // since the earlier fragments were moved into again.
    auto whole =
        automaton_.sequence(automaton_.sequence(automaton_.sequence(automaton_.literal(part.prefix), run(part.kind)),
                                                automaton_.zero_or_more(std::move(again))),
                            automaton_.literal(part.suffix));
    return part.modifier == Modifier::ZeroOrMore ? automaton_.optional(std::move(whole)) : whole;
  }

 private:
  // The characters a wildcard takes: one or more short of the delimiter for a
  // ":name" group, any run at all for "*".
  Automaton::Fragment run(PartKind kind) {
    if (kind == PartKind::FullWildcard) return automaton_.zero_or_more(automaton_.any_except(std::nullopt));
    // The delimiters set in rules_for are ASCII, so widening them keeps their value.
    const std::optional<char32_t> excluded =
        delimiter_ ? std::optional<char32_t>(static_cast<char32_t>(*delimiter_)) : std::nullopt;
    return automaton_.one_or_more(automaton_.any_except(excluded));
  }

  Automaton::Fragment modified(Automaton::Fragment inner, Modifier modifier) {
    switch (modifier) {
      case Modifier::None: return inner;
      case Modifier::Optional: return automaton_.optional(std::move(inner));
      case Modifier::ZeroOrMore: return automaton_.zero_or_more(std::move(inner));
      case Modifier::OneOrMore: return automaton_.one_or_more(std::move(inner));
    }
    return inner;
  }

  Automaton& automaton_;
  std::optional<char> delimiter_;
};

}  // namespace

// Runs the scheme names through the compiled pattern, so "http{s}?" and "*" count as special and
// "app" does not. The list must agree with is_special_scheme.
bool ComponentPattern::matches_a_special_scheme() const {
  for (const std::string_view scheme : {"ftp", "file", "http", "https", "ws", "wss"}) {
    if (matches(scheme)) return true;
  }
  return false;
}

Result<ComponentPattern> ComponentPattern::compile(std::string_view pattern, ComponentKind kind,
                                                   SchemeKind scheme_kind) {
  const ComponentRules rules = rules_for(kind, scheme_kind, pattern);
  auto parts = parse_parts(pattern, rules);
  if (!parts) {
    return Error{"invalid " + std::string(rules.name) + " pattern \"" + std::string(pattern) +
                 "\": " + parts.error().message};
  }
  ComponentPattern compiled;
  PartBuilder builder(compiled.automaton_, rules.segment_delimiter);
  // Starting from the empty fragment lets the first part join like the others. "/books/:id?"
  // becomes "/books" followed by an optional "/" and run.
  Automaton::Fragment whole = compiled.automaton_.empty();
  for (const Part& part : parts.value()) {
    whole = compiled.automaton_.sequence(std::move(whole), builder.build(part));
  }
  // Has to come after the loop, once whole holds all the parts.
  compiled.automaton_.accept(std::move(whole));
  return compiled;
}

}  // namespace tovrel::web::url_pattern
