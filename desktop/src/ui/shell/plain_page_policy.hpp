#pragma once

#include <string>

#include "ui/shell/page_request_answers.hpp"

namespace tovrel::ui {

// The policy of the web view of a plain window that a page opened: it may go
// anywhere and opens no windows of its own.
class PlainPagePolicy final : public PageRequestAnswers {
 public:
  bool should_allow_navigation(const std::string& uri) override;
  platform::ResponseDecision decide_response(const platform::ResponseInfo& response) override;
  void did_request_new_window(const platform::NewWindowRequest& request) override;
};

}  // namespace tovrel::ui
