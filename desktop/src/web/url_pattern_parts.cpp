/*
 * Turns the strict tokens of one component into parts in a single left-to-right pass. Literal
 * characters collect in pending_fixed_ until a group, a wildcard or the end flushes them, so
 * neighbouring literals reach the canonicalizer as one text. A step that fails sets error_, which
 * ends the loop in run() and discards the parts built so far.
 */
#include "web/url_pattern_parts.hpp"

#include <set>

#include "web/url_pattern_tokens.hpp"

namespace tovrel::web::url_pattern {
namespace {

class PartParser {
 public:
  PartParser(std::vector<Token> tokens, const ComponentRules& rules) : tokens_(std::move(tokens)), rules_(rules) {}

  Result<std::vector<Part>> run() {
    while (index_ < tokens_.size() && error_.empty()) step();
    if (!error_.empty()) return Error{error_};
    return std::move(parts_);
  }

 private:
  void step() {
    // A character is taken first because it may be the prefix of a group right behind it; if none
    // follows, it becomes fixed text below.
    const Token* char_token = take(TokenType::Char);
    const Token* name = take(TokenType::Name);
    const Token* wildcard = name ? nullptr : take(TokenType::Asterisk);
    if (name || wildcard) {
      std::string prefix = char_token ? char_token->value : "";
      // With "/" as prefix_char, "/a/:id?" gives the fixed text "/a" and a group with the prefix
      // "/", so the modifier drops the slash too. Other characters stay literal text before the
      // group.
      if (!prefix.empty() && prefix != rules_.prefix_char) {
        pending_fixed_ += prefix;
        prefix.clear();
      }
      flush_pending_fixed();
      add_part(prefix, name, wildcard, "", take_modifier());
      return;
    }
    const Token* fixed = char_token ? char_token : take(TokenType::EscapedChar);
    if (fixed) {
      pending_fixed_ += fixed->value;
      return;
    }
    if (take(TokenType::Open)) {
      const std::string prefix = take_text();
      const Token* group_name = take(TokenType::Name);
      const Token* group_wildcard = group_name ? nullptr : take(TokenType::Asterisk);
      const std::string suffix = take_text();
      // Braces hold at most one name or wildcard, so in "{:a:b}" the second name stands where "}"
      // must be.
      if (!take(TokenType::Close)) return fail("a \"{\" group is not closed by \"}\"");
      add_part(prefix, group_name, group_wildcard, suffix, take_modifier());
      return;
    }
    flush_pending_fixed();
    // A stray "}" or a modifier after plain text ends up here, as the "?" in "a?" does.
    if (!take(TokenType::End)) fail("unexpected \"" + tokens_[index_].value + "\"");
  }

  const Token* take(TokenType type) {
    if (index_ >= tokens_.size() || tokens_[index_].type != type) return nullptr;
    return &tokens_[index_++];
  }

  std::string take_text() {
    std::string text;
    for (;;) {
      const Token* token = take(TokenType::Char);
      if (!token) token = take(TokenType::EscapedChar);
      if (!token) return text;
      text += token->value;
    }
  }

  Modifier take_modifier() {
    if (const Token* token = take(TokenType::OtherModifier)) {
      return token->value == "?" ? Modifier::Optional : Modifier::OneOrMore;
    }
    return take(TokenType::Asterisk) ? Modifier::ZeroOrMore : Modifier::None;
  }

  void add_part(const std::string& prefix, const Token* name, const Token* wildcard, const std::string& suffix,
                Modifier modifier) {
    // Braces without a modifier only group, so "{ab}c" continues as the one fixed text "abc".
    if (!name && !wildcard && modifier == Modifier::None) {
      pending_fixed_ += prefix;
      return;
    }
    // Earlier text must become a part first, to keep the pattern's order.
    flush_pending_fixed();
    if (!name && !wildcard) {
      if (prefix.empty()) return;
      if (auto text = canonical(prefix)) parts_.push_back({PartKind::FixedText, modifier, *text, "", ""});
      return;
    }
    if (name && !names_.insert(name->value).second) return fail("the group name \"" + name->value + "\" is used twice");
    auto canonical_prefix = canonical(prefix);
    auto canonical_suffix = canonical(suffix);
    if (!canonical_prefix || !canonical_suffix) return;
    const PartKind kind = wildcard ? PartKind::FullWildcard : PartKind::SegmentWildcard;
    parts_.push_back({kind, modifier, "", *canonical_prefix, *canonical_suffix});
  }

  void flush_pending_fixed() {
    if (pending_fixed_.empty()) return;
    if (auto text = canonical(pending_fixed_)) parts_.push_back({PartKind::FixedText, Modifier::None, *text, "", ""});
    pending_fixed_.clear();
  }

  std::optional<std::string> canonical(std::string_view text) {
    if (text.empty()) return std::string();
    auto result = rules_.canonicalize(text);
    if (!result) fail(std::string(1, '"').append(text).append("\" cannot occur in a URL's ").append(rules_.name));
    return result;
  }

  void fail(std::string message) {
    // The first message wins, since a step may run on after a failure.
    if (error_.empty()) error_ = std::move(message);
  }

  std::vector<Token> tokens_;
  // Borrowed, so the rules must outlive the parser.
  const ComponentRules& rules_;
  std::size_t index_ = 0;
  std::string pending_fixed_;
  std::vector<Part> parts_;
  std::set<std::string> names_;
  std::string error_;
};

}  // namespace

Result<std::vector<Part>> parse_parts(std::string_view pattern, const ComponentRules& rules) {
  TOVREL_TRY(auto tokens, tokenize(pattern, TokenizePolicy::Strict));
  return PartParser(std::move(tokens), rules).run();
}

}  // namespace tovrel::web::url_pattern
