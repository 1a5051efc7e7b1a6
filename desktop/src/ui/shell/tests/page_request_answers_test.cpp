/*
 * Checks the answers given to a page that opens a script dialog, asks for a permission, opens a
 * file chooser or starts a download, and the rules a plain window adds for navigation and
 * responses. One shared policy object answers the common requests, as these tests change nothing
 * in it. Each answer is compared as a whole value, including the text shown to the user.
 */
#include "ui/shell/page_request_answers.hpp"

#include <gtest/gtest.h>

#include "ui/shell/plain_page_policy.hpp"

namespace tovrel::ui {
namespace {

using platform::PermissionDecision;
using platform::PermissionRequest;
using platform::ScriptDialog;

// The answers every web view of the host shares, asked of the plain windows'
// policy, the smallest one that has them.
PlainPagePolicy answers;

TEST(PageRequestAnswers, EveryScriptDialogReturnsAsIfDismissed) {
  // Not accepted and with no text. For a confirm the page reads this as false, and for a prompt as
  // null, so the default text "guest" must not come back.
  const platform::ScriptDialogAnswer dismissed{false, std::nullopt};
  const struct {
    const char* why;
    ScriptDialog dialog;
  } cases[] = {
      {"alert", {ScriptDialog::Kind::Alert, "hello", ""}},
      {"confirm gives false", {ScriptDialog::Kind::Confirm, "sure?", ""}},
      {"prompt gives null, not its default text", {ScriptDialog::Kind::Prompt, "name?", "guest"}},
      {"the page that asks to stay is kept", {ScriptDialog::Kind::BeforeUnload, "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(answers.answer_script_dialog(c.dialog), dismissed) << c.why;
}

TEST(PageRequestAnswers, TheUserDecidesOnTheCameraAndMicrophoneAndNothingElseIsGranted) {
  using Action = PermissionDecision::Action;
  using Kind = PermissionRequest::Kind;
  // The question is worded from the camera and microphone flags. Those flags count only for media
  // capture: a request of the other kind is denied even with both set.
  const struct {
    PermissionRequest request;
    PermissionDecision decision;
  } cases[] = {
      {{Kind::MediaCapture, true, false}, {Action::AskUser, "Allow this page to use your camera?"}},
      {{Kind::MediaCapture, false, true}, {Action::AskUser, "Allow this page to use your microphone?"}},
      {{Kind::MediaCapture, true, true}, {Action::AskUser, "Allow this page to use your camera and microphone?"}},
      {{Kind::Other, false, false}, {Action::Deny, ""}},
      {{Kind::Other, true, true}, {Action::Deny, ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answers.decide_permission(c.request), c.decision)
        << "camera " << c.request.camera << ", microphone " << c.request.microphone;
  }
}

TEST(PageRequestAnswers, AFileInputOpensTheChooserAndNoDownloadIsKept) {
  // The chooser opens whether the page takes one file or several.
  for (const bool multiple : {false, true}) {
    EXPECT_EQ(answers.decide_file_chooser({multiple}), platform::FileChooserDecision::ShowChooser) << multiple;
  }
  // The refusal does not depend on the address, so a blob and an empty one are refused as well.
  for (const char* uri : {"https://terminal.tovrel.com/report.pdf", "blob:https://terminal.tovrel.com/1", ""}) {
    EXPECT_FALSE(answers.should_allow_download(uri)) << uri;
  }
}

TEST(PlainPagePolicy, LetsThePageGoAnywhereAndSeeEveryResponse) {
  PlainPagePolicy policy;
  for (const char* uri : {"https://elsewhere.example/", "about:blank", "file:///etc/passwd", "not a url"}) {
    EXPECT_TRUE(policy.should_allow_navigation(uri)) << uri;
  }
  // The attachment and the type the engine cannot show both give Show, since nothing here would
  // take over a download.
  EXPECT_EQ(policy.decide_response({true, true, "attachment; filename=a.txt"}), platform::ResponseDecision::Show);
  EXPECT_EQ(policy.decide_response({false, true, ""}), platform::ResponseDecision::Show);
}

}  // namespace
}  // namespace tovrel::ui
