/*
 * Registers a GtkApplication subclass at run time whose only change is an add_platform_data
 * override that appends stored launch entries. The entries are read from the environment, then
 * attached to the application object, where the override finds them under launch_token_key.
 */
#include "platform/gtk/gtk_launching_application.hpp"

#include <optional>
#include <string_view>
#include <utility>

namespace tovrel::platform::gtk {
namespace {

std::optional<std::string_view> usable(const char* text) {
  // Text from the environment can be any bytes, but g_variant_new_string takes only valid UTF-8.
  if (text == nullptr || *text == '\0' || g_utf8_validate(text, -1, nullptr) == FALSE) return std::nullopt;
  return text;
}

constexpr const char* launch_token_key = "tovrel-launch-token";

using Entries = std::vector<PlatformDataEntry>;

void add_platform_data(GApplication* application, GVariantBuilder* builder) {
  // GTK's own entries go in first. The class is looked up by the parent type, because the
  // instance's class would lead back to this function.
  G_APPLICATION_CLASS(g_type_class_peek(GTK_TYPE_APPLICATION))->add_platform_data(application, builder);
  const auto* entries = static_cast<const Entries*>(g_object_get_data(G_OBJECT(application), launch_token_key));
  if (entries == nullptr) return;
  for (const auto& [key, value] : *entries) {
    g_variant_builder_add(builder, "{sv}", std::string(key).c_str(), g_variant_new_string(value.c_str()));
  }
}

GType launching_application_type() {
  static const GType type = [] {
    // The subclass adds no fields, so the parent's class and instance sizes serve for it too.
    GTypeQuery query{};
    g_type_query(GTK_TYPE_APPLICATION, &query);
    return g_type_register_static_simple(
        GTK_TYPE_APPLICATION, "TovrelLaunchingApplication", query.class_size,
        [](gpointer type_class, gpointer) { G_APPLICATION_CLASS(type_class)->add_platform_data = add_platform_data; },
        query.instance_size, nullptr, static_cast<GTypeFlags>(0));
  }();
  return type;
}

}  // namespace

GtkApplication* new_launching_application(const std::string& application_id, Entries launch_token) {
  auto* application =
      GTK_APPLICATION(g_object_new(launching_application_type(), "application-id", application_id.c_str(), "flags",
                                   G_APPLICATION_DEFAULT_FLAGS, nullptr));
  // The application owns the entries, and the callback deletes them when it is finalized.
  g_object_set_data_full(G_OBJECT(application), launch_token_key, new Entries(std::move(launch_token)),
                         [](gpointer entries) { delete static_cast<Entries*>(entries); });
  return application;
}

Entries read_launch_token() {
  return launch_token_entries(usable(g_getenv("XDG_ACTIVATION_TOKEN")), usable(g_getenv("DESKTOP_STARTUP_ID")));
}

}  // namespace tovrel::platform::gtk
