/*
 * Checks choose_mime_type with one table of paths, contents and expected answers. The rows cover
 * three routes: extensions that settle the type alone, extensions such as ico, mp4 and bin where a
 * recognised signature comes first and the extension is the fallback, and unknown extensions that
 * depend on the content.
 */
#include "content/mime_type.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "content/tests/fake_assets.hpp"

namespace tovrel::content {
namespace {

using namespace std::string_view_literals;
using testing::bytes_of;

constexpr auto html = "<!DOCTYPE html>\n<html></html>\n"sv;
// The sv suffix keeps the length of the literal, so the zero bytes after the signature stay part
// of the content instead of ending it.
constexpr auto png = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;
constexpr auto text = "just some words\n"sv;
constexpr auto binary = "\0\1\2\3\4"sv;
// The literal is split after \x18 because a hex escape takes every hex digit that follows: joined
// up, the f of ftyp would be read as part of the escape.
constexpr auto mp4 =
    "\0\0\0\x18"
    "ftypisom\0\0\2\0"sv;

struct MimeCase {
  std::string_view path;
  std::string_view bytes;
  std::string_view expected;
  const char* reason;
};

// Many rows pair a known extension with HTML bytes, so an unwanted look at the content would show
// up as text/html. The index.html row uses PNG bytes instead, because HTML bytes would give the
// same answer either way.
TEST(ChooseMimeType, FollowsTheExtensionThenTheSignature) {
  const MimeCase cases[] = {
      {"style.css", html, "text/css", "a known extension is not sniffed"},
      {"theme.less", html, "text/css", "less"},
      {"theme.sass", html, "text/css", "sass"},
      {"theme.styl", html, "text/css", "styl"},
      {"STYLE.CSS", html, "text/css", "extensions compare in lower case"},
      {"table.csv", html, "text/csv", "csv"},
      {"app.js", html, "text/javascript", "js"},
      {"module.mjs", html, "text/javascript", "mjs"},
      {"data.json", html, "application/json", "json"},
      {"graph.jsonld", html, "application/ld+json", "jsonld"},
      {"logo.svg", "<?xml version=\"1.0\"?>"sv, "image/svg+xml", "svg wins over the XML signature"},
      {"notes.txt", html, "text/plain", "txt wins over the HTML signature"},
      {"index.html", png, "text/html", "html is never sniffed"},
      {"favicon.ico", png, "image/png", "ico is sniffed first"},
      {"favicon.ico", text, "image/vnd.microsoft.icon", "a text answer does not count"},
      {"favicon.ico", binary, "image/vnd.microsoft.icon", "nothing recognised falls back to the table"},
      {"clip.mp4", mp4, "video/mp4", "mp4 with its own signature"},
      {"clip.mp4", html, "text/html", "mp4 holding HTML is labelled by its bytes"},
      {"letter.rtf", text, "application/rtf", "rtf falls back to the table"},
      {"data.bin", html, "text/html", "bin takes a recognised signature"},
      {"data.bin", text, "application/octet-stream", "bin holding text"},
      {"data.bin", binary, "application/octet-stream", "bin holding unknown bytes"},
      {"bin", text, "application/octet-stream", "without a dot the whole path is the extension"},
      {"photo.png", png, "image/png", "an unknown extension is sniffed"},
      {"readme.md", text, "text/html", "an unknown extension holding text"},
      {"page", binary, "text/html", "no extension and unknown bytes"},
      {"v1.2/app.js", html, "text/javascript", "the last dot counts"},
      {"styles.css/page", text, "text/html", "a dot in a folder name makes an odd extension"},
      {"", html, "text/html", "an empty path"},
  };
  // The loop uses EXPECT, so one failing row does not hide the rows after it, and the reason tells
  // which row failed.
  for (const auto& c : cases) EXPECT_EQ(choose_mime_type(c.path, bytes_of(c.bytes)), c.expected) << c.reason;
}

}  // namespace
}  // namespace tovrel::content
