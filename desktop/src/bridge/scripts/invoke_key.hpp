#pragma once

#include <string>

namespace tovrel::bridge {

// A fresh invoke key: 16 bytes from the kernel's entropy source, Z85-encoded
// to 20 characters. Throws std::system_error when the source fails, because
// the host cannot run without a key that pages cannot guess.
std::string generate_invoke_key();

}  // namespace tovrel::bridge
