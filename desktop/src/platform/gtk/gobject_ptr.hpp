#pragma once

#include <glib-object.h>

#include <utility>

namespace tovrel::platform::gtk {

// Owns one GObject reference; copying is deleted so every unref has one owner.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over a reference the caller already owns (a "transfer full" result).
  static GObjectPtr adopt(T* object) { return GObjectPtr(object); }
  // Adds a reference of its own to an object someone else owns.
  static GObjectPtr share(T* object) {
    if (object != nullptr) g_object_ref(object);
    return GObjectPtr(object);
  }
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) reset(std::exchange(other.object_, nullptr));
    return *this;
  }
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  ~GObjectPtr() { reset(nullptr); }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  void reset(T* object) {
    if (object_ != nullptr) g_object_unref(object_);
    object_ = object;
  }
  T* object_ = nullptr;
};

// Owns memory that GLib allocated.
struct GFreeDeleter {
  void operator()(void* memory) const { g_free(memory); }
};

// Owns a null-terminated array of strings that GLib allocated.
struct GStrvDeleter {
  void operator()(gchar** strings) const { g_strfreev(strings); }
};

// Owns a parsed URI.
struct GUriDeleter {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};

}  // namespace tovrel::platform::gtk
