#include "ui/shell/page_request_answers.hpp"

#include <gtest/gtest.h>

#include "ui/shell/plain_page_policy.hpp"

namespace tovrel::ui {
namespace {

using platform::PermissionDecision;
using platform::PermissionRequest;
using platform::ScriptDialog;

TEST(PageRequestAnswers, EveryScriptDialogReturnsAsIfDismissed) {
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
  for (const auto& c : cases) EXPECT_EQ(answer_script_dialog(c.dialog), dismissed) << c.why;
}

TEST(PageRequestAnswers, TheUserDecidesOnTheCameraAndMicrophoneAndNothingElseIsGranted) {
  using Action = PermissionDecision::Action;
  using Kind = PermissionRequest::Kind;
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
    EXPECT_EQ(decide_permission(c.request), c.decision)
        << "camera " << c.request.camera << ", microphone " << c.request.microphone;
  }
}

TEST(PageRequestAnswers, AFileInputOpensTheChooserAndNoDownloadIsKept) {
  for (const bool multiple : {false, true}) {
    EXPECT_EQ(decide_file_chooser({multiple}), platform::FileChooserDecision::ShowChooser) << multiple;
  }
  for (const char* uri : {"https://terminal.tovrel.com/report.pdf", "blob:https://terminal.tovrel.com/1", ""}) {
    EXPECT_FALSE(should_allow_download(uri)) << uri;
  }
}

// A plain window's page goes anywhere and sees every response, but is asked
// of the user exactly what the host's own windows are.
TEST(PlainPagePolicy, AllowsEveryPageAndAnswersTheUsersQuestionsAsTheHostDoes) {
  PlainPagePolicy policy;
  for (const char* uri : {"https://elsewhere.example/", "about:blank", "file:///etc/passwd", "not a url"}) {
    EXPECT_TRUE(policy.should_allow_navigation(uri)) << uri;
  }
  EXPECT_EQ(policy.decide_response({true, true, "attachment; filename=a.txt"}), platform::ResponseDecision::Show);
  EXPECT_EQ(policy.decide_response({false, true, ""}), platform::ResponseDecision::Show);
  const ScriptDialog confirm{ScriptDialog::Kind::Confirm, "sure?", ""};
  EXPECT_EQ(policy.answer_script_dialog(confirm), answer_script_dialog(confirm));
  const PermissionRequest camera{PermissionRequest::Kind::MediaCapture, true, false};
  EXPECT_EQ(policy.decide_permission(camera), decide_permission(camera));
  EXPECT_EQ(policy.decide_file_chooser({true}), decide_file_chooser({true}));
  EXPECT_FALSE(policy.should_allow_download("https://elsewhere.example/file.zip"));
}

}  // namespace
}  // namespace tovrel::ui
