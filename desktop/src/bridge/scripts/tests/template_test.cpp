/*
 * Compares the output of json_parse_expression and render_template with exact text. The first
 * wraps JSON text in a JSON.parse call; the second puts such a call in place of a __TEMPLATE_
 * placeholder and unchanged text in place of a __RAW_ one.
 */
#include "bridge/scripts/template.hpp"

#include <gtest/gtest.h>

namespace tovrel::bridge {
namespace {

TEST(JsonParseExpression, EscapesTextForASingleQuotedLiteral) {
  struct Case {
    const char* why;
    std::string_view json_text;
    std::string_view expected;
  };
  // The literal is unescaped twice, by JavaScript and then by JSON.parse. One backslash in the
  // value is therefore two in the JSON text and four in the expression.
  const Case cases[] = {
      {"plain string", R"("macos")", R"(JSON.parse('"macos"'))"},
      {"object", R"({"pattern":"brownfield"})", R"(JSON.parse('{"pattern":"brownfield"}'))"},
      {"single quote gains a backslash", R"("it's")", R"(JSON.parse('"it\'s"'))"},
      {"each backslash gains one", R"("a\\b")", R"(JSON.parse('"a\\\\b"'))"},
      {"escaped double quote", R"("say \"hi\"")", R"(JSON.parse('"say \\"hi\\""'))"},
      {"quote after backslash", R"("\\'")", R"(JSON.parse('"\\\\\'"'))"},
      {"script end tag needs nothing here", R"("</script>")", R"(JSON.parse('"</script>"'))"},
      {"line breaks between tokens", "[1,\r\n2]", R"(JSON.parse('[1,\r\n2]'))"},
      {"empty text", "", "JSON.parse('')"},
  };
  for (const auto& c : cases) EXPECT_EQ(json_parse_expression(c.json_text), c.expected) << c.why;
}

TEST(RenderTemplate, ReplacesKnownPlaceholders) {
  // The loop value is itself a placeholder with a known key, so a second search of inserted text
  // would turn it into call();.
  const TemplateValues values{
      .json = {{"os_name", R"("linux")"}, {"quote", R"("it's")"}},
      .raw = {{"body", "call();"}, {"loop", "__RAW_body__"}, {"empty", ""}},
  };
  struct Case {
    const char* why;
    std::string_view source;
    std::string_view expected;
  };
  // JSON and raw keys are looked up separately, so os_name is unknown after __RAW_. With three
  // leading underscores the first is plain text and the placeholder starts at the second.
  const Case cases[] = {
      {"json value", "const os = __TEMPLATE_os_name__;", R"(const os = JSON.parse('"linux"');)"},
      {"escaped json value", "q(__TEMPLATE_quote__)", R"(q(JSON.parse('"it\'s"')))"},
      {"every occurrence", "__TEMPLATE_os_name__ + __TEMPLATE_os_name__",
       R"(JSON.parse('"linux"') + JSON.parse('"linux"'))"},
      {"raw value as is", "{ __RAW_body__ }", "{ call(); }"},
      {"empty raw value", "a__RAW_empty__b", "ab"},
      {"raw text is not searched again", "__RAW_loop__", "__RAW_body__"},
      {"unknown key untouched", "__TEMPLATE_other__ __RAW_other__", "__TEMPLATE_other__ __RAW_other__"},
      {"json key is not a raw key", "__RAW_os_name__", "__RAW_os_name__"},
      {"leading underscores kept", "___RAW_body__", "_call();"},
      {"unterminated placeholder", "__RAW_body", "__RAW_body"},
      {"identifiers with underscores", "__proto__ and __dirname", "__proto__ and __dirname"},
  };
  for (const auto& c : cases) EXPECT_EQ(render_template(c.source, values), c.expected) << c.why;
}

}  // namespace
}  // namespace tovrel::bridge
