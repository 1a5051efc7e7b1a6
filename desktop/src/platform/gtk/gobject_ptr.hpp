#pragma once

#include <glib-object.h>

#include <memory>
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
  // Takes a newly made widget, whose reference is floating, as a reference of
  // its own: the object stays valid until this owner is gone, even after its
  // container has let it go.
  static GObjectPtr sink(T* object) {
    if (object != nullptr) g_object_ref_sink(object);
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

// Releases a GLib value with the function its type is released with.
template <auto release>
struct GLibRelease {
  template <typename T>
  void operator()(T* value) const {
    release(value);
  }
};

// Owns one GLib value that is no GObject: memory, an error, a boxed type or a
// list, each released by the function named with its type. Moving hands it
// on; copying is deleted, so every release has one owner.
template <typename T, auto release>
using GLibPtr = std::unique_ptr<T, GLibRelease<release>>;

using GCharPtr = GLibPtr<gchar, g_free>;
using GErrorPtr = GLibPtr<GError, g_error_free>;
using GBytesPtr = GLibPtr<GBytes, g_bytes_unref>;
using GListPtr = GLibPtr<GList, g_list_free>;

// Lends a GLib call the T** it fills in, and gives what it wrote to owner
// when the statement ends, so read owner only from the next statement on:
//   GErrorPtr error;
//   g_application_register(application, nullptr, out(error));
template <typename T, auto release>
class OutPtr {
 public:
  explicit OutPtr(GLibPtr<T, release>& owner) : owner_(owner) {}
  OutPtr(const OutPtr&) = delete;
  OutPtr& operator=(const OutPtr&) = delete;
  ~OutPtr() { owner_.reset(value_); }
  operator T**() { return &value_; }

 private:
  GLibPtr<T, release>& owner_;
  T* value_ = nullptr;
};

template <typename T, auto release>
OutPtr<T, release> out(GLibPtr<T, release>& owner) {
  return OutPtr<T, release>(owner);
}

}  // namespace tovrel::platform::gtk
