#pragma once

#include <functional>
#include <memory>

#include "context/app_context.hpp"
#include "context/assets.hpp"
#include "ui/lifecycle/lifecycle.hpp"

namespace tovrel::entry {

// What a build of the host may choose: how its context is made, what its own
// lifecycle handler does, and what follows the shell's clean-up. The shipped program's choice is in
// shipped_variant.cpp; test programs link a variant of their own instead, so
// the shipped binary carries no test hooks and reads nothing at run time.
struct HostVariant {
  Result<context::AppContext> (*create_context)(std::unique_ptr<context::Assets> assets);
  ui::LifecycleHandler lifecycle_handler;
  std::function<void()> after_cleanup;
};

const HostVariant& host_variant();

}  // namespace tovrel::entry
