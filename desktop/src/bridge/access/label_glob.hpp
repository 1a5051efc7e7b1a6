#pragma once

#include <string_view>

namespace tovrel::bridge {

// Matches a whole window or web view label against a glob pattern, case-
// sensitively, character by character (UTF-8 code points, so "m?in" matches
// "mäin"):
// - "*" matches any run of characters, "/" included, and the empty run;
// - "?" matches exactly one character;
// - "[set]" matches one character of the set. A set may hold ranges such as
//   "a-z", which compare code points, and is negated by a leading "!". A "]" right after the opening "["
//   (or "[!") is a member, and a "-" first or last stands for itself.
// A "[" without a closing "]" stands for itself. There is no escape character:
// labels hold only letters, digits, "-", "/", ":" and "_".
bool label_glob_matches(std::string_view pattern, std::string_view label);

}  // namespace tovrel::bridge
