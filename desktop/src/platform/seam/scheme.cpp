#include "platform/seam/scheme.hpp"

#include <memory>
#include <utility>

namespace tovrel::platform {

RequestBody body_in_memory(Bytes body) {
  // Copies of the request share the bytes, and each may read them.
  auto shared = std::make_shared<const Bytes>(std::move(body));
  return {[shared](std::size_t limit) -> std::optional<Bytes> {
            if (shared->size() > limit) return std::nullopt;
            return *shared;
          },
          [shared](std::size_t limit) -> std::optional<std::size_t> {
            if (shared->size() > limit) return std::nullopt;
            return shared->size();
          }};
}

}  // namespace tovrel::platform
