/*
 * Checks how a link is quoted as one command-line argument and placed into the command that opens
 * it. BuildOpenCommand puts the quoted link where the first %1 stands, or at the end without one,
 * and gives nullopt for a command that names no program or a line that grows too long.
 */
#include "controls/link_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

TEST(QuoteArgumentTest, QuotesSoThatTheArgumentSplitsBackWhole) {
  struct Case {
    std::string in, out;
  };
  // A backslash is doubled only where a quote follows it, be it one in the text or the closing
  // one: a\b stays as it is, while a trailing backslash becomes two.
  const std::vector<Case> cases = {
      {"http://a.b/c", R"("http://a.b/c")"},
      {"", R"("")"},
      {R"(a"b)", R"("a\"b")"},
      {R"(a\"b)", R"("a\\\"b")"},
      {R"(a\b)", R"("a\b")"},
      {R"(trailing\)", R"("trailing\\")"},
      {"with space & | > %PATH%", R"("with space & | > %PATH%")"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteArgument(c.in), c.out) << c.in;
}

TEST(BuildOpenCommandTest, PutsTheQuotedLinkInPlaceOfThePlaceholder) {
  struct Case {
    const char* name;
    std::string command, expected;
  };
  // The blank before the placeholder stays and another is added, hence two blanks before the link.
  // Text after the first %1 is dropped.
  const std::vector<Case> cases = {
      {"quoted placeholder", R"("C:\b\web.exe" "%1")", R"("C:\b\web.exe"  "http://x")"},
      {"bare placeholder", R"(C:\b\web.exe %1)", R"("C:\b\web.exe"  "http://x")"},
      {"options kept, cut at the first", R"("C:\b\web.exe" -new "%1" %1)", R"("C:\b\web.exe" -new  "http://x")"},
      {"no placeholder", R"(C:\b\web.exe -url)", R"("C:\b\web.exe" -url "http://x")"},
      {"leading blanks", "  web.exe", R"("web.exe" "http://x")"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildOpenCommand(c.command, "http://x"), c.expected) << c.name;
}

TEST(BuildOpenCommandTest, RefusesWhatNamesNoProgram) {
  EXPECT_EQ(BuildOpenCommand("", "http://x"), std::nullopt);
  EXPECT_EQ(BuildOpenCommand("   ", "http://x"), std::nullopt);
  EXPECT_EQ(BuildOpenCommand(R"("" "%1")", "http://x"), std::nullopt);
  EXPECT_EQ(BuildOpenCommand(R"("C:\unclosed.exe %1)", "http://x"), std::nullopt);
}

TEST(BuildOpenCommandTest, RefusesRatherThanCutsACommandThatDoesNotFit) {
  const std::string command = R"("C:\web.exe" "%1")";
  const std::string head = R"("C:\web.exe"  "http://)";
  // head + tail + closing quote + terminator must fit the 520 characters.
  const std::size_t room = kOpenCommandCapacity - head.size() - 2;
  const std::string fits = "http://" + std::string(room, 'a');
  // `head` has 22 characters, so `room` is 520 - 22 - 2 = 496 and the line comes to 22 + 496 + 1 =
  // 519.
  std::optional<std::string> line = BuildOpenCommand(command, fits);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->size(), kOpenCommandCapacity - 1);
  EXPECT_EQ(line->substr(line->size() - 3), "aa\"");
  EXPECT_EQ(BuildOpenCommand(command, fits + "a"), std::nullopt);
}

}  // namespace
}  // namespace stw
