/*
 * Delegates the check to the shared name rule, adding four punctuation characters.
 */
#include "bridge/events/event_name.hpp"

#include "bridge/name_rules.hpp"

namespace tovrel::bridge {

bool is_valid_event_name(std::string_view name) { return is_alphanumeric_name(name, "-/:_"); }

}  // namespace tovrel::bridge
