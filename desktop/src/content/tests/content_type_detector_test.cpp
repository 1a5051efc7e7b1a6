/*
 * Feeds short byte strings to detect_content_type in three tables: binary signatures, markup and
 * text, and input that must get no answer. The inputs are headers or fragments rather than whole
 * files. They carry the sv suffix because many contain zero bytes, and a view made from a plain
 * literal would end at the first one.
 */
#include "content/content_type_detector.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "content/tests/fake_assets.hpp"

namespace tovrel::content {
namespace {

using namespace std::string_view_literals;
using testing::bytes_of;

struct DetectionCase {
  std::string_view bytes;
  // nullopt expects no answer at all, which differs from "text/plain".
  std::optional<std::string_view> expected;
  const char* reason;
};

// In order: "BM", the file size, two reserved 16-bit fields that are zero, the offset of the
// pixels, and the info header's size, 0x28 or 40. The test for unknown binary repeats these bytes
// with the first reserved field set to 1 and expects no answer.
const std::string_view bitmap_header = "BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"sv;

TEST(DetectContentType, RecognisesSignatures) {
  // The "ftyp" literals are split because a hex escape swallows every hex digit after it, so
  // "\x18ftyp" would take the f into the number. Containers need a look past their first bytes:
  // the tag at byte 8 tells WebP from WAV, and the brand after "ftyp" tells MP4 from AVIF.
  const DetectionCase cases[] = {
      {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv, "image/png", "PNG"},
      {"\xFF\xD8\xFF\xE0\0\x10JFIF"sv, "image/jpeg", "JPEG"},
      {"GIF87a\x01\0"sv, "image/gif", "GIF 87a"},
      {"GIF89a\x01\0"sv, "image/gif", "GIF 89a"},
      {"RIFF\x24\0\0\0WEBPVP8 "sv, "image/webp", "WebP"},
      {"RIFF\x24\0\0\0WAVEfmt "sv, "audio/wav", "WAV"},
      {"\0\0\1\0\1\0\x10\x10"sv, "image/vnd.microsoft.icon", "ICO"},
      {bitmap_header, "image/bmp", "BMP with an info header"},
      {"%PDF-1.7\n"sv, "application/pdf", "PDF"},
      {"PK\x03\x04\x14\0"sv, "application/zip", "ZIP"},
      {"PK\x05\x06\0\0"sv, "application/zip", "empty ZIP"},
      {"\x1F\x8B\x08\0\0\0"sv, "application/gzip", "gzip"},
      {"\0\0\0\x18"
       "ftypisom\0\0\2\0"sv,
       "video/mp4", "MP4"},
      {"\0\0\0\x1C"
       "ftypavif\0\0\0\0"sv,
       "image/avif", "an ISO file of another brand"},
      {"\x1A\x45\xDF\xA3\x9F\x42\x82\x84"
       "webm\x42\x87"sv,
       "video/webm", "WebM"},
      {"\x1A\x45\xDF\xA3\x9F\x42\x82\x88"
       "matroska"sv,
       "video/x-matroska", "Matroska"},
      {"OggS\0\x02\0\0"sv, "application/ogg", "Ogg"},
      {"ID3\x04\0\0\0\0"sv, "audio/mpeg", "MP3 with an ID3 tag"},
      {"\xFF\xFB\x90\x64\0"sv, "audio/mpeg", "a bare MP3 frame"},
      {"wOFF\0\1\0\0"sv, "font/woff", "WOFF"},
      {"wOF2\0\1\0\0"sv, "font/woff2", "WOFF2"},
      {"{\\rtf1\\ansi"sv, "application/rtf", "RTF"},
  };
  for (const auto& c : cases) EXPECT_EQ(detect_content_type(bytes_of(c.bytes)), c.expected) << c.reason;
}

TEST(DetectContentType, RecognisesMarkupAndText) {
  // The near misses guard against matching on too little: "BMW" shares two bytes with a bitmap and
  // "ID3 tags" three with an MP3 tag, yet both are text. The UTF-16 case counts as text by its
  // byte-order mark, despite its zero bytes.
  const DetectionCase cases[] = {
      {"<!DOCTYPE html>\n<html>"sv, "text/html", "a doctype"},
      {" \t\r\n<HTML lang=\"en\">"sv, "text/html", "white space, then an upper-case tag"},
      {"\xEF\xBB\xBF<!doctype html>"sv, "text/html", "a byte-order mark first"},
      {"<html>"sv, "text/html", "a bare html tag"},
      {"<htmlish>"sv, "text/plain", "a longer tag name is not html"},
      {"<html"sv, "text/plain", "a tag name cut off by the end"},
      {"<?xml version=\"1.0\"?><svg/>"sv, "application/xml", "XML"},
      {"hello world\n"sv, "text/plain", "ASCII text"},
      {"\xFF\xFEh\0i\0"sv, "text/plain", "UTF-16 with its byte-order mark"},
      {"BMW cars are fast\n"sv, "text/plain", "text that begins like a bitmap"},
      {"ID3 tags carry titles"sv, "text/plain", "text that begins like an ID3 tag"},
  };
  for (const auto& c : cases) EXPECT_EQ(detect_content_type(bytes_of(c.bytes)), c.expected) << c.reason;
}

TEST(DetectContentType, GivesNoAnswerForUnknownBinary) {
  // Apart from the empty one, each input holds a control byte such as zero or 0x1A, so
  // "text/plain" is no way out. The AAC frame starts with FF like the MP3 frame above and differs
  // from it in the second byte.
  const DetectionCase cases[] = {
      {""sv, std::nullopt, "no bytes"},
      {"\0\1\2\3"sv, std::nullopt, "control bytes"},
      {"\x89PNG\r\n\x1A"sv, std::nullopt, "a PNG signature cut short"},
      {"RIFF\x24\0\0\0XXXX"sv, std::nullopt, "a RIFF file of an unknown kind"},
      {"BM\x46\0\0\0\1\0\0\0\x36\0\0\0\x28\0\0\0"sv, std::nullopt, "a bitmap header with a set reserved field"},
      {"\x1A\x45\xDF\xA3\x9F\x42\x82\x84"
       "abcd"sv,
       std::nullopt, "EBML of an unknown document type"},
      {"\xFF\xF1\x50\x80\0"sv, std::nullopt, "an AAC frame is not MP3"},
  };
  for (const auto& c : cases) EXPECT_EQ(detect_content_type(bytes_of(c.bytes)), c.expected) << c.reason;
}

}  // namespace
}  // namespace tovrel::content
