#pragma once

// The JSON form of each value type a window's settings use. Every decode
// leaves out alone and fails with the reason when json does not hold that type.
// Only tests and test builds reach it; see "Code only tests reach" in the README.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/result.hpp"
#include "context/window_settings.hpp"

namespace tovrel::context::settings_values {

Result<void> decode(const nlohmann::json& json, bool& out);
Result<void> decode(const nlohmann::json& json, double& out);
Result<void> decode(const nlohmann::json& json, std::string& out);
Result<void> decode(const nlohmann::json& json, std::vector<std::string>& out);
Result<void> decode(const nlohmann::json& json, web::Url& out);
Result<void> decode(const nlohmann::json& json, WindowUrl& out);
Result<void> decode(const nlohmann::json& json, NewWindowRule& out);
Result<void> decode(const nlohmann::json& json, PreventOverflow& out);
Result<void> decode(const nlohmann::json& json, WindowEffects& out);
Result<void> decode(const nlohmann::json& json, DataStoreIdentifier& out);
Result<void> decode(const nlohmann::json& json, Rgba& out);
Result<void> decode(const nlohmann::json& json, LogicalPosition& out);
Result<void> decode(const nlohmann::json& json, Theme& out);
Result<void> decode(const nlohmann::json& json, TitleBarStyle& out);
Result<void> decode(const nlohmann::json& json, BackgroundThrottling& out);
Result<void> decode(const nlohmann::json& json, ScrollBarStyle& out);

// null stands for an absent value.
template <typename T>
Result<void> decode(const nlohmann::json& json, std::optional<T>& out) {
  if (json.is_null()) {
    out.reset();
    return {};
  }
  T value{};
  TOVREL_TRY_VOID(decode(json, value));
  out = std::move(value);
  return {};
}

nlohmann::json encode(bool value);
nlohmann::json encode(double value);
nlohmann::json encode(const std::string& value);
nlohmann::json encode(const web::Url& value);
nlohmann::json encode(const WindowUrl& value);
nlohmann::json encode(const NewWindowRule& value);
nlohmann::json encode(const PreventOverflow& value);
nlohmann::json encode(const WindowEffects& value);
nlohmann::json encode(const DataStoreIdentifier& value);
nlohmann::json encode(const Rgba& value);
nlohmann::json encode(const LogicalPosition& value);
nlohmann::json encode(Theme value);
nlohmann::json encode(TitleBarStyle value);
nlohmann::json encode(BackgroundThrottling value);
nlohmann::json encode(ScrollBarStyle value);

template <typename T>
nlohmann::json encode(const std::optional<T>& value) {
  return value ? encode(*value) : nlohmann::json(nullptr);
}

}  // namespace tovrel::context::settings_values
