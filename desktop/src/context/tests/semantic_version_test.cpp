#include "context/semantic_version.hpp"

#include <gtest/gtest.h>

namespace tovrel::context {
namespace {

SemanticVersion parsed(const char* text) {
  auto result = parse_semantic_version(text);
  if (!result) {
    ADD_FAILURE() << result.error().message;
    return {};
  }
  return result.value();
}

TEST(SemanticVersion, PrintsWhatItParsed) {
  const char* const texts[] = {"1.0.0",
                               "0.0.0",
                               "10.20.30",
                               "1.0.0-alpha.1",
                               "1.0.0-0.3.7",
                               "1.0.0+build.5",
                               "1.0.0-rc-1+exp.sha.5114f85",
                               "18446744073709551615.0.0"};
  for (const char* text : texts) {
    EXPECT_EQ(parsed(text).to_string(), text);
  }
  const auto version = parsed("1.2.3-beta.11+sha.0a");
  EXPECT_EQ(version.major, 1u);
  EXPECT_EQ(version.minor, 2u);
  EXPECT_EQ(version.patch, 3u);
  EXPECT_EQ(version.pre_release, (std::vector<std::string>{"beta", "11"}));
  EXPECT_EQ(version.build, (std::vector<std::string>{"sha", "0a"}));
}

TEST(SemanticVersion, RefusesMalformedText) {
  const char* const texts[] = {"",       "1",      "1.0",      "1.0.0.0",    "v1.0.0",  "01.0.0",
                               "1.00.0", "1.0.0-", "1.0.0-01", "1.0.0-a..b", "1.0.0+",  "1.0.0+a_b",
                               "1.0.0 ", " 1.0.0", "1.-1.0",   "a.b.c",      "1.0.0-é", "18446744073709551616.0.0"};
  for (const char* text : texts) {
    const auto result = parse_semantic_version(text);
    ASSERT_FALSE(result.ok()) << text;
    EXPECT_NE(result.error().message.find(text), std::string::npos)
        << "the message names the text: " << result.error().message;
  }
}

TEST(SemanticVersion, OrdersByPrecedence) {
  // Each version is lower than the next.
  const char* const ascending[] = {
      "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
      "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
      "1.0.0-rc.1",  "1.0.0",         "1.0.1",
      "1.1.0",       "2.0.0",         "9.0.0",
      "10.0.0",
  };
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(parsed(ascending[i]), parsed(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(parsed(ascending[i + 1]), parsed(ascending[i])) << ascending[i + 1] << " > " << ascending[i];
  }
  EXPECT_LT(parsed("1.0.0-99999999999999999999"), parsed("1.0.0-100000000000000000000"))
      << "numeric identifiers compare by value, whatever their size";
  EXPECT_EQ(parsed("1.0.0+a"), parsed("1.0.0+b")) << "build metadata is ignored";
  EXPECT_EQ(parsed("1.0.0-rc.1+x"), parsed("1.0.0-rc.1"));
  EXPECT_NE(parsed("1.0.0"), parsed("1.0.0-rc.1"));
}

}  // namespace
}  // namespace tovrel::context
