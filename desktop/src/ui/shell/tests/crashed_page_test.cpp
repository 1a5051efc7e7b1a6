#include "ui/shell/crashed_page.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace tovrel::ui {
namespace {

std::size_t count(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
  return found;
}

// The address is the one piece of the page that comes from outside; whatever
// it holds stays the button's attribute value and never reaches the script.
TEST(CrashedPage, TheAddressStaysInsideItsAttribute) {
  const struct {
    const char* address;
    const char* attribute;
  } cases[] = {
      {"https://terminal.tovrel.com/", R"(data-address="https://terminal.tovrel.com/")"},
      {"https://a.example/?q=</script><script>alert(1)</script>",
       R"(data-address="https://a.example/?q=&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;")"},
      {R"(https://a.example/" onclick="alert(1))",
       R"x(data-address="https://a.example/&quot; onclick=&quot;alert(1)")x"},
      {"https://a.example/?a=1&b='2'", R"(data-address="https://a.example/?a=1&amp;b=&#39;2&#39;")"},
  };
  for (const auto& c : cases) {
    const std::string page = crashed_page(c.address);
    EXPECT_NE(page.find(c.attribute), std::string::npos) << c.address << "\n" << page;
    EXPECT_EQ(count(page, "<script"), 1u) << c.address;
    EXPECT_EQ(count(page, "</script>"), 1u) << c.address;
    EXPECT_EQ(page.find("__"), std::string::npos) << "a placeholder was left: " << c.address;
  }
}

}  // namespace
}  // namespace tovrel::ui
