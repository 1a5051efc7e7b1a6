#include "context/window_settings.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/ascii.hpp"

namespace tovrel::context {
namespace {

using nlohmann::json;

WindowSettings parsed(const json& input) {
  auto result = window_settings_from_json(input);
  if (!result) {
    ADD_FAILURE() << result.error().message << " for " << input.dump();
    return {};
  }
  return std::move(result).value();
}

// Every key with the value an absent key takes.
const json defaults = json::parse(R"({
  "label": "main", "create": true, "url": "index.html", "userAgent": null, "dragDropEnabled": true,
  "center": false, "x": null, "y": null, "width": 800.0, "height": 600.0, "minWidth": null,
  "minHeight": null, "maxWidth": null, "maxHeight": null, "preventOverflow": null, "resizable": true,
  "maximizable": true, "minimizable": true, "closable": true, "title": "Application",
  "fullscreen": false, "focus": true, "focusable": true, "transparent": false, "maximized": false,
  "visible": true, "decorations": true, "alwaysOnBottom": false, "alwaysOnTop": false,
  "visibleOnAllWorkspaces": false, "contentProtected": false, "skipTaskbar": false,
  "windowClassname": null, "noRedirectionBitmap": false, "theme": null, "titleBarStyle": "visible",
  "trafficLightPosition": null, "hiddenTitle": false, "acceptFirstMouse": false,
  "tabbingIdentifier": null, "additionalBrowserArgs": null, "shadow": true, "windowEffects": null,
  "incognito": false, "parent": null, "proxyUrl": null, "zoomHotkeysEnabled": false,
  "browserExtensionsEnabled": false, "browserAcceleratorKeys": true, "useHttpsScheme": false,
  "devtools": null, "backgroundColor": null, "backgroundThrottling": null,
  "javascriptDisabled": false, "allowLinkPreview": true, "disableInputAccessoryView": false,
  "dataDirectory": null, "dataStoreIdentifier": null, "profileIdentifier": null,
  "scrollBarStyle": "default", "limitNavigationsToAppBoundDomains": false, "activityName": null,
  "createdByActivityName": null, "requestedBySceneIdentifier": null,
  "generalAutofillEnabled": true, "onNewWindow": {"action": "deny"}
})");

// Every key with a value other than its default, in the form to_json writes.
const json changed = json::parse(R"({
  "label": "side", "create": false, "url": "https://example.com/start", "userAgent": "agent",
  "dragDropEnabled": false, "center": true, "x": 10.0, "y": 20.0, "width": 1024.0, "height": 768.0,
  "minWidth": 100.0, "minHeight": 50.0, "maxWidth": 4000.0, "maxHeight": 3000.0,
  "preventOverflow": {"width": 8, "height": 16}, "resizable": false, "maximizable": false,
  "minimizable": false, "closable": false, "title": "Other", "fullscreen": true, "focus": false,
  "focusable": false, "transparent": true, "maximized": true, "visible": false, "decorations": false,
  "alwaysOnBottom": true, "alwaysOnTop": true, "visibleOnAllWorkspaces": true,
  "contentProtected": true, "skipTaskbar": true, "windowClassname": "tovrel",
  "noRedirectionBitmap": true, "theme": "dark", "titleBarStyle": "overlay",
  "trafficLightPosition": {"x": 12.0, "y": 18.0}, "hiddenTitle": true, "acceptFirstMouse": true,
  "tabbingIdentifier": "tabs", "additionalBrowserArgs": "--flag", "shadow": false,
  "windowEffects": {"effects": ["blur"], "state": "active", "radius": 4.0, "color": [1, 2, 3, 255]},
  "incognito": true, "parent": "main", "proxyUrl": "http://proxy.example:3128/",
  "zoomHotkeysEnabled": true, "browserExtensionsEnabled": true, "browserAcceleratorKeys": false,
  "useHttpsScheme": true, "devtools": false, "backgroundColor": [16, 32, 48, 128],
  "backgroundThrottling": "suspend", "javascriptDisabled": true, "allowLinkPreview": false,
  "disableInputAccessoryView": true, "dataDirectory": "/tmp/data",
  "dataStoreIdentifier": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15],
  "profileIdentifier": [15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0],
  "scrollBarStyle": "fluentOverlay", "limitNavigationsToAppBoundDomains": true,
  "activityName": "activity", "createdByActivityName": "creator",
  "requestedBySceneIdentifier": "scene", "generalAutofillEnabled": false,
  "onNewWindow": {"action": "allowShellWindow", "urls": ["https://*.example.com/*"]}
})");

std::string kebab_case(const std::string& camel) {
  std::string out;
  for (const char c : camel) {
    if (is_ascii_upper_alpha(c)) {
      out += '-';
      out += to_ascii_lower(c);
    } else {
      out += c;
    }
  }
  return out;
}

TEST(WindowSettingsJson, AbsentKeysTakeTheirDefaults) {
  EXPECT_EQ(defaults.size(), 66u);
  EXPECT_EQ(parsed(json::object()), WindowSettings{});
  EXPECT_EQ(to_json(WindowSettings{}), defaults);
  EXPECT_EQ(parsed(defaults), WindowSettings{}) << "null reads as absent";
}

TEST(WindowSettingsJson, EveryKeyReadsBackWhatWasWritten) {
  ASSERT_EQ(changed.size(), 66u);
  const auto settings = parsed(changed);
  EXPECT_EQ(to_json(settings), changed);
  for (const auto& [key, value] : changed.items()) {
    EXPECT_NE(value, defaults.at(key)) << key << " must differ from its default to be tested";
  }
}

TEST(WindowSettingsJson, MultiWordKeysAcceptKebabCase) {
  for (const auto& [key, value] : changed.items()) {
    const auto kebab = kebab_case(key);
    if (kebab == key) continue;
    SCOPED_TRACE(kebab);
    const auto json_form = to_json(parsed(json{{kebab, value}}));
    if (key == "windowClassname") {
      EXPECT_EQ(json_form.at(key), defaults.at(key)) << "windowClassname has no kebab-case form";
    } else {
      EXPECT_EQ(json_form.at(key), value);
    }
  }
  EXPECT_TRUE(parsed(json{{"disable_input_accessory_view", true}}).disable_input_accessory_view);
}

TEST(WindowSettingsJson, TwoSpellingsOfOneKeyAreAnError) {
  const auto result = window_settings_from_json(json{{"minWidth", 100}, {"min-width", 200}});
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find("min-width"), std::string::npos);
}

TEST(WindowSettingsJson, WrongValuesAreErrorsNamingTheKey) {
  const struct {
    json input;
    const char* key;
  } cases[] = {
      {{{"width", "800"}}, "width"},
      {{{"create", 1}}, "create"},
      {{{"label", nullptr}}, "label"},
      {{{"url", 5}}, "url"},
      {{{"x", "1"}}, "x"},
      {{{"min-height", true}}, "min-height"},
      {{{"theme", "blue"}}, "theme"},
      {{{"theme", "Dark"}}, "theme"},
      {{{"titleBarStyle", 3}}, "titleBarStyle"},
      {{{"backgroundColor", "#12345"}}, "backgroundColor"},
      {{{"backgroundColor", "red"}}, "backgroundColor"},
      {{{"backgroundColor", {1, 2, 256}}}, "backgroundColor"},
      {{{"backgroundColor", {1, 2}}}, "backgroundColor"},
      {{{"preventOverflow", "yes"}}, "preventOverflow"},
      {{{"preventOverflow", {{"width", -1}, {"height", 0}}}}, "preventOverflow"},
      {{{"preventOverflow", {{"width", 1.5}, {"height", 0}}}}, "preventOverflow"},
      {{{"preventOverflow", {{"width", 4294967296}, {"height", 0}}}}, "preventOverflow"},
      {{{"preventOverflow", {{"width", 1}}}}, "preventOverflow"},
      {{{"onNewWindow", "deny"}}, "onNewWindow"},
      {{{"onNewWindow", json::object()}}, "onNewWindow"},
      {{{"onNewWindow", {{"action", "open"}}}}, "onNewWindow"},
      {{{"on-new-window", {{"action", "allowDefault"}, {"urls", {1}}}}}, "on-new-window"},
      {{{"dataStoreIdentifier", {1, 2, 3}}}, "dataStoreIdentifier"},
      {{{"profileIdentifier", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1})}}, "profileIdentifier"},
      {{{"proxyUrl", "not a url"}}, "proxyUrl"},
      {{{"trafficLightPosition", {{"x", 1}}}}, "trafficLightPosition"},
      {{{"windowEffects", {{"effects", "blur"}}}}, "windowEffects"},
      {{{"backgroundThrottling", "never"}}, "backgroundThrottling"},
      {{{"scrollBarStyle", "fluent-overlay"}}, "scrollBarStyle"},
      {{{"devtools", "yes"}}, "devtools"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.input.dump());
    const auto result = window_settings_from_json(test.input);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().message.starts_with(std::string(test.key) + ":")) << result.error().message;
  }
  for (const json& not_an_object : {json::array(), json("x"), json(nullptr)}) {
    EXPECT_FALSE(window_settings_from_json(not_an_object).ok()) << not_an_object;
  }
}

TEST(WindowSettingsJson, ValueFormsThatAreAccepted) {
  EXPECT_EQ(parsed(json{{"backgroundColor", "#1a2B3c"}}).background_color, (Rgba{0x1a, 0x2b, 0x3c, 255}));
  EXPECT_EQ(parsed(json{{"backgroundColor", "#1a2b3c80"}}).background_color, (Rgba{0x1a, 0x2b, 0x3c, 0x80}));
  EXPECT_EQ(parsed(json{{"backgroundColor", "#fa0"}}).background_color, (Rgba{0xff, 0xaa, 0x00, 255}));
  EXPECT_EQ(parsed(json{{"backgroundColor", "#fa08"}}).background_color, (Rgba{0xff, 0xaa, 0x00, 0x88}));
  EXPECT_EQ(parsed(json{{"backgroundColor", {1, 2, 3}}}).background_color, (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(parsed(json{{"preventOverflow", true}}).prevent_overflow, PreventOverflow{true});
  EXPECT_EQ(parsed(json{{"width", 1280}}).width, 1280.0) << "integers are numbers too";
  EXPECT_EQ(parsed(json{{"onNewWindow", {{"action", "allowDefault"}}}}).on_new_window,
            (NewWindowRule{NewWindowRule::Action::AllowDefault, std::nullopt}));
  EXPECT_EQ(parsed(json{{"onNewWindow", {{"action", "deny"}, {"urls", {"x"}}}}}).on_new_window, NewWindowRule{})
      << "deny carries no list";
  EXPECT_EQ(parsed(json{{"unknownKey", 1}}), WindowSettings{}) << "unknown keys are ignored";
}

TEST(TitleBarStyle, IsReadWithoutRegardToCase) {
  const struct {
    const char* text;
    TitleBarStyle style;
  } cases[] = {
      {"overlay", TitleBarStyle::Overlay},         {"OVERLAY", TitleBarStyle::Overlay},
      {"Overlay", TitleBarStyle::Overlay},         {"transparent", TitleBarStyle::Transparent},
      {"TRANSPARENT", TitleBarStyle::Transparent}, {"visible", TitleBarStyle::Visible},
      {"hidden", TitleBarStyle::Visible},          {"", TitleBarStyle::Visible},
      {"overlay ", TitleBarStyle::Visible},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(parse_title_bar_style(test.text), test.style) << test.text;
    EXPECT_EQ(parsed(json{{"title-bar-style", test.text}}).title_bar_style, test.style) << test.text;
  }
}

TEST(WindowUrl, TextIsAnAddressOrAnApplicationPath) {
  EXPECT_TRUE(std::holds_alternative<ExternalUrl>(window_url_from_text("https://terminal.tovrel.com/")));
  EXPECT_TRUE(std::holds_alternative<ExternalUrl>(window_url_from_text("HTTP://127.0.0.1:8080/")));
  EXPECT_TRUE(std::holds_alternative<CustomSchemeUrl>(window_url_from_text("shell://localhost/index.html")));
  EXPECT_TRUE(std::holds_alternative<CustomSchemeUrl>(window_url_from_text("data:text/html,hi")));
  EXPECT_EQ(window_url_from_text("index.html"), WindowUrl{AppPath{"index.html"}});
  EXPECT_EQ(window_url_from_text("/settings/page.html"), WindowUrl{AppPath{"/settings/page.html"}});
  EXPECT_EQ(to_string(window_url_from_text("HTTPS://Example.com")), "https://example.com/");
}

TEST(MainWindowSettings, DifferFromTheDefaultsInFourFields) {
  const auto remote = web::parse_url("https://terminal.tovrel.com/");
  ASSERT_TRUE(remote.has_value());
  WindowSettings expected;
  expected.title = "Tovrel Terminal";
  expected.width = 1280.0;
  expected.height = 800.0;
  expected.url = ExternalUrl{*remote};
  const auto settings = main_window_settings(*remote);
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(settings.label, "main");
}

}  // namespace
}  // namespace tovrel::context
