/*
 * Checks how a response is judged: whether its disposition header marks an attachment, whether it
 * is shown or downloaded, and which header values may be sent. The decision combines the response
 * with whether a download handler exists, because without one there is nowhere to save a file.
 */
#include "ui/shell/response_policy.hpp"

#include <gtest/gtest.h>

namespace tovrel::ui {
namespace {

TEST(ResponsePolicy, AttachmentIsTheTrimmedFirstPartInAnyCase) {
  struct Case {
    const char* disposition;
    bool attachment;
  };
  // Only the text before the first semicolon counts, trimmed and in any case. A file named
  // "attachment" therefore does not make an inline response one, and "attachments" is a different
  // word.
  for (const auto& c : {Case{"attachment", true}, Case{"  ATTACHMENT ; filename=a.txt", true},
                        Case{"Attachment;filename=\"x\"", true}, Case{"inline", false},
                        Case{"inline; filename=attachment", false}, Case{"", false}, Case{"attachments", false}}) {
    EXPECT_EQ(is_attachment(c.disposition), c.attachment) << c.disposition;
  }
}

TEST(ResponsePolicy, WithoutADownloadHandlerEverythingIsShownAndNothingSaved) {
  using platform::ResponseDecision;
  const platform::ResponseInfo attachment{true, true, "attachment; filename=a.txt"};
  // False in the first field marks a type the engine cannot show, which is enough for a download
  // when a handler is present.
  const platform::ResponseInfo unknown_type{false, true, ""};
  const platform::ResponseInfo page{true, true, ""};
  EXPECT_EQ(decide_response(attachment, DownloadHandler::Absent), ResponseDecision::Show);
  EXPECT_EQ(decide_response(unknown_type, DownloadHandler::Absent), ResponseDecision::Show);
  EXPECT_EQ(decide_response(attachment, DownloadHandler::Present), ResponseDecision::Download);
  EXPECT_EQ(decide_response(unknown_type, DownloadHandler::Present), ResponseDecision::Download);
  EXPECT_EQ(decide_response(page, DownloadHandler::Present), ResponseDecision::Show);
}

TEST(ResponsePolicy, HeaderValuesOutsideVisibleAsciiAreSentEmpty) {
  // A tab is allowed; one byte outside the permitted range empties the whole value instead of
  // being cut out.
  EXPECT_EQ(sendable_header_value("text/plain; q=1\tx"), "text/plain; q=1\tx");
  EXPECT_EQ(sendable_header_value("caf\xc3\xa9"), "");
  EXPECT_EQ(sendable_header_value("line\nbreak"), "");
}

}  // namespace
}  // namespace tovrel::ui
