/*
 * Runs escape_html over a table of inputs and compares each result with the expected text,
 * printing the input when a row fails.
 */
#include "web/html_text.hpp"

#include <gtest/gtest.h>

namespace tovrel::web {
namespace {

TEST(HtmlText, EscapesWhatCouldStartATagOrEndAnAttribute) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"https://terminal.tovrel.com/?a=1&b=2", "https://terminal.tovrel.com/?a=1&amp;b=2"},
      {"</script><script>alert(1)</script>", "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
      {R"(" onclick="alert(1))", "&quot; onclick=&quot;alert(1)"},
      {"it's", "it&#39;s"},
      {"&amp; is already a reference", "&amp;amp; is already a reference"},
      {"plain text, \\ and \u00e9", "plain text, \\ and \u00e9"},
      {"", ""},
  };
  // Escaping twice differs from escaping once: the ampersand of an existing reference is escaped
  // again.
  for (const auto& c : cases) EXPECT_EQ(escape_html(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace tovrel::web
