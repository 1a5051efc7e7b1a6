#include "platform/seam/scheme.hpp"

#include <utility>

namespace tovrel::platform {

BodyReader body_reader(Bytes body) {
  return [body = std::move(body)](std::size_t limit) mutable -> std::optional<Bytes> {
    if (body.size() > limit) return std::nullopt;
    return std::move(body);
  };
}

}  // namespace tovrel::platform
