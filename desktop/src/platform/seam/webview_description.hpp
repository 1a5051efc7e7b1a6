#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/seam/scheme.hpp"
#include "platform/seam/window_description.hpp"

namespace tovrel::platform {

struct UserScript {
  std::string source;
  bool main_frame_only = true;
  // The script world it runs in: empty for the page's own, or the name of an
  // isolated world that shares the document but none of the page's globals.
  std::string world;
};

enum class WebsiteDataStore { Persistent, Ephemeral };

// What a backend needs to make one web view; portable code decides every value.
struct WebViewDescription {
  std::string url;
  Headers extra_request_headers;
  std::optional<std::string> user_agent;
  std::optional<std::string> proxy_url;
  WebsiteDataStore data_store = WebsiteDataStore::Persistent;
  // Names the per-application data and cache directories.
  std::string data_directory_name;
  // An absolute path: the persistent data lives there, and the cache in its
  // "cache" folder, instead of in the per-application directories.
  std::optional<std::string> data_directory;
  bool javascript_enabled = true;
  bool drag_drop_enabled = true;
  bool accept_first_mouse = false;
  bool transparent = false;
  std::optional<Rgba> background_color;
  bool focus = true;
  bool visible = true;
  bool media_autoplay_without_gesture = true;
  bool element_fullscreen = true;
  bool tab_focuses_links = true;
  // Whether a script may open a window without a user gesture; when it may,
  // the window's new-window rule still decides what opens.
  bool scripts_open_windows = false;
  bool zoom_hotkeys = false;
  // Whether the engine's own zoom, by keys, the wheel or a touchpad pinch,
  // may scale the page; when it may not, the page keeps its natural scale.
  bool engine_zoom = true;
  bool developer_tools = false;
  // Whether a touchpad swipe goes back and forward in the page's history.
  bool history_swipe_gestures = false;
  std::vector<UserScript> user_scripts;
  // Custom URI schemes this web view answers.
  std::vector<SchemeService> schemes;
  // Name of the script message handler the page posts its calls to, and the
  // script world it is reachable from (empty: the page's own, and so from
  // every frame).
  std::string message_handler_name = "ipc";
  std::string message_handler_world;
  // Messages longer than this many UTF-16 units are dropped unread.
  std::size_t message_size_limit = std::size_t{64} << 20;
};

}  // namespace tovrel::platform
