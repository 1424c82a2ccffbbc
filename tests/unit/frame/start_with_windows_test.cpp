/*
 * Checks the two ends of a background start: the command that carries the /background switch, and
 * the argument scan that recognises it, so both must agree on the spelling.
 */
#include "frame/start_with_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

TEST(StartWithWindowsTest, TheRunCommandQuotesThePathAndAsksForTheBackground) {
  // The path is quoted with or without spaces; unquoted, this one would break at the space in
  // "Program Files".
  EXPECT_EQ(BackgroundCommand("C:\\Program Files\\Stashwick\\stashwick.exe"),
            "\"C:\\Program Files\\Stashwick\\stashwick.exe\" /background");
  EXPECT_EQ(BackgroundCommand("D:\\s.exe"), "\"D:\\s.exe\" /background");
}

TEST(StartWithWindowsTest, TheSwitchIsFoundInAnyCaseAndWithEitherMark) {
  struct Case {
    std::vector<std::string> args;
    bool background;
  };
  const Case cases[] = {
      {{}, false},
      {{"/background"}, true},
      {{"-background"}, true},
      {{"/BackGround"}, true},
      {{"C:\\c.swk", "/background"}, true},
      {{"/dde"}, false},
      {{"background"}, false},
      {{"/backgrounds"}, false},
      {{"/backgroun"}, false},
      {{"C:\\background"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBackgroundStart(c.args), c.background) << (c.args.empty() ? "(none)" : c.args.back());
  }
}

}  // namespace
}  // namespace stw
