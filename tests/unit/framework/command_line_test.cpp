/*
 * Checks how an argument list becomes one action, with a path when a file is to be opened.
 */
#include "framework/command_line.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

using Action = CommandLineInfo::Action;

TEST(CommandLineTest, NoArgumentIsAFreshDocumentAPathOpensIt) {
  EXPECT_EQ(ParseCommandLine({}).action, Action::kFileNew);
  const CommandLineInfo open = ParseCommandLine({"C:\\clips\\work.swk"});
  EXPECT_EQ(open.action, Action::kFileOpen);
  EXPECT_EQ(open.file, "C:\\clips\\work.swk");
}

TEST(CommandLineTest, SwitchesAreSkippedAndTheFirstPathWins) {
  // The empty argument has to be passed over too, or it would count as the first path.
  const CommandLineInfo info = ParseCommandLine({"/dde", "-Embedding", "", "first.swk", "second.swk"});
  EXPECT_EQ(info.action, Action::kFileOpen);
  EXPECT_EQ(info.file, "first.swk");
  EXPECT_EQ(ParseCommandLine({"/dde"}).action, Action::kFileNew);
}

}  // namespace
}  // namespace stw
