// Downloads: a link with the download attribute and responses marked as attachments
// save nothing anywhere, and the page stays usable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "harness/case_name.hpp"
#include "harness/host_test.hpp"
#include "harness/wait.hpp"
#include "pages/pages.hpp"
#include "pages/webview_pages.hpp"

namespace tovrel::e2e {
namespace {

using nlohmann::json;

// Every downloadable file of these cases has this in its name, and these bytes in its
// body, so a saved copy is found whatever name or place the engine would give it.
constexpr std::string_view saved_name_part = "tovrel-e2e-download";
constexpr std::string_view saved_content = "tovrel-e2e-downloaded-bytes";

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string content(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  return content;
}

// The first file under `root` that looks like a saved download, if any. The walk takes
// in the whole hermetic home: HOME (where the engine would save by default), the XDG
// directories with the host's website data, and the logs.
std::optional<std::filesystem::path> saved_download(const std::filesystem::path& root) {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const auto& path = it->path();
    if (path.filename().string().find(saved_name_part) != std::string::npos) return path;
    if (read_file(path).find(saved_content) != std::string::npos) return path;
  }
  return std::nullopt;
}

struct DownloadCase {
  const char* name;
  // The start page's query: what it does with the file.
  const char* query;
  const char* file_path;
  TestPage file;
  // The page's report once it has done its part.
  const char* done_report;
  // What that report must say, or null when it says nothing the case checks.
  json expected_report;
  // Whether the engine surely fetches the file. A link's download is refused as it
  // starts, which may be before the engine has asked the server for the file.
  bool fetched = true;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const DownloadCase& download, std::ostream* out) { *out << download.name; }

const std::string binary_body =
    std::string("\x00\x01\x02\xff", 4) + std::string(saved_content) + std::string("\x00\xfe", 2);

class DownloadTest : public HostTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadTest, SavesNoFileAndLeavesThePageWhereItWas) {
  const auto& download = GetParam();
  server().serve("/", html_page(embedded::e2e_webview_downloads_page()));
  server().serve(download.file_path, download.file);
  const std::string start = std::string("/?") + download.query + "=" + download.file_path;
  auto done = start_host(E2E_HOST, start, download.done_report);
  ASSERT_TRUE(done);
  if (!download.expected_report.is_null()) {
    json expected = download.expected_report;
    if (expected.contains("href")) expected["href"] = server().url(expected["href"].get<std::string>());
    for (const auto& [field, value] : expected.items()) EXPECT_EQ((*done)[field], value) << field;
  }

  // The watch for a saved copy starts once the engine has fetched the file: a link's
  // report comes as it is clicked, before any download could have begun. A download
  // refused before its fetch gets the same watch, from the time a fetch would take.
  const bool fetched = server().wait_for_request(download.file_path, download.fetched ? default_timeout : quiet_period);
  EXPECT_TRUE(fetched || !download.fetched) << "the engine never fetched the file";
  std::optional<std::filesystem::path> saved;
  EXPECT_FALSE(wait_until([&] { return (saved = saved_download(home().root())).has_value(); }, quiet_period))
      << "saved as " << saved->string();

  ASSERT_TRUE(input().send_keys(window(), "h"));
  auto here = expect_report("here");
  ASSERT_TRUE(here);
  EXPECT_EQ((*here)["href"], server().url(start));
}

const DownloadCase download_cases[] = {
    {"LinkWithTheDownloadAttribute",
     "link",
     "/files/tovrel-e2e-download.txt",
     {.body = std::string(saved_content), .content_type = "text/plain"},
     "clicked",
     nullptr,
     /*fetched=*/false},
    // The engine can show HTML, so the attachment is shown like any page.
    {"AttachmentTheEngineCanShow",
     "frame",
     "/files/tovrel-e2e-download.html",
     {.body = "<!doctype html><p>" + std::string(saved_content) + "</p>",
      .headers = {{"Content-Disposition", "attachment; filename=\"tovrel-e2e-download.html\""}}},
     "frame-loaded",
     {{"href", "/files/tovrel-e2e-download.html"}, {"text", std::string(saved_content)}}},
    // Not a type to show: the frame navigates as to any page, shows it if the engine
    // manages and saves nothing either way.
    {"OctetStreamAttachment",
     "frame",
     "/files/tovrel-e2e-download.bin",
     {.body = binary_body,
      .content_type = "application/octet-stream",
      .headers = {{"Content-Disposition", "attachment; filename=\"tovrel-e2e-download.bin\""}}},
     "frame-loaded",
     {{"href", "/files/tovrel-e2e-download.bin"}}},
};

INSTANTIATE_TEST_SUITE_P(Downloads, DownloadTest, ::testing::ValuesIn(download_cases), CaseName());

}  // namespace
}  // namespace tovrel::e2e
