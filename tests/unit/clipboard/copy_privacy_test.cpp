/*
 * Checks how a copy's marks and its source program decide whether it is kept, and how the list of
 * ignored programs is compared, parsed and shared. DecideCopyPrivacy gets plain CopyMarks values,
 * so no clipboard is needed. The last test alone starts a second thread, to set IgnoredPrograms
 * while it is being read.
 */
#include "clipboard/copy_privacy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace stw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

CopyMarks ViewerIgnore() {
  CopyMarks marks;
  marks.viewer_ignore = true;
  return marks;
}
CopyMarks ExcludedFromMonitors() {
  CopyMarks marks;
  marks.excluded_from_monitors = true;
  return marks;
}
// A nullopt history with a cloud value gives a row where cloud alone decides.
CopyMarks History(std::optional<std::uint32_t> history, std::optional<std::uint32_t> cloud = std::nullopt) {
  CopyMarks marks;
  marks.history = history;
  marks.cloud = cloud;
  return marks;
}
CopyMarks From(std::string program) {
  CopyMarks marks;
  marks.program = std::move(program);
  return marks;
}

TEST(CopyPrivacyTest, EachMarkAndEachProgramDecidesAsDocumented) {
  const std::vector<std::string> ignored = {"keepass.exe", "MSTSC.EXE"};
  struct Case {
    const char* what;
    CopyMarks marks;
    CopyPrivacy expected;
  };
  // History 0 wins over cloud 1, while cloud 0 gives kLocalOnly even beside history 1. Programs
  // match on the whole file name after the last separator, so the KeePass path matches and
  // notkeepass.exe does not.
  const Case cases[] = {
      {"no mark", {}, CopyPrivacy::kShared},
      {"viewer ignore, any content", ViewerIgnore(), CopyPrivacy::kPrivate},
      {"excluded from monitors", ExcludedFromMonitors(), CopyPrivacy::kPrivate},
      {"history 0", History(0), CopyPrivacy::kPrivate},
      {"history 1", History(1), CopyPrivacy::kShared},
      {"history 0 beats cloud 1", History(0, 1), CopyPrivacy::kPrivate},
      {"history without a DWORD", History(std::nullopt), CopyPrivacy::kShared},
      {"cloud 0 alone", History(std::nullopt, 0), CopyPrivacy::kLocalOnly},
      {"cloud 0 with history 1", History(1, 0), CopyPrivacy::kLocalOnly},
      {"cloud 1", History(std::nullopt, 1), CopyPrivacy::kShared},
      {"ignored program by path", From("C:\\Program Files\\KeePass\\KeePass.exe"), CopyPrivacy::kPrivate},
      {"ignored program, other case", From("mstsc.exe"), CopyPrivacy::kPrivate},
      {"other program", From("C:\\Windows\\notepad.exe"), CopyPrivacy::kShared},
      {"a name that only ends like one", From("C:\\x\\notkeepass.exe"), CopyPrivacy::kShared},
      {"unknown program", From(""), CopyPrivacy::kShared},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideCopyPrivacy(c.marks, ignored), c.expected) << c.what;
}

TEST(CopyPrivacyTest, AnEmptyListIgnoresNoProgram) {
  EXPECT_EQ(DecideCopyPrivacy(From("keepass.exe"), {}), CopyPrivacy::kShared);
}

TEST(CopyPrivacyTest, ProgramsCompareByFileNameWithoutAsciiCase) {
  EXPECT_EQ(ProgramFileName("C:\\a\\b.exe"), "b.exe");
  EXPECT_EQ(ProgramFileName("/usr/bin/x"), "x");
  EXPECT_EQ(ProgramFileName("plain.exe"), "plain.exe");
  EXPECT_EQ(ProgramFileName("C:\\folder\\"), "");
  EXPECT_TRUE(SameProgram("KeePass.EXE", "d:\\keepass.exe"));
  EXPECT_FALSE(SameProgram("keepass.exe", "keepass.ex"));
  // Two empty names do not match, so a program without a known name matches no entry.
  EXPECT_FALSE(SameProgram("", ""));
  // Only ASCII letters fold: other bytes of UTF-8 names must match exactly.
  EXPECT_FALSE(SameProgram("\xC3\x84.exe", "\xC3\xA4.exe"));
}

TEST(CopyPrivacyTest, TheEditedListKeepsOneNameALine) {
  EXPECT_THAT(ParseProgramList(""), IsEmpty());
  EXPECT_THAT(ParseProgramList("  keepass.exe \r\n\r\n\tmstsc.exe\nKEEPASS.EXE\nC:\\Tools\\putty.exe\nC:\\dir\\\n"),
              ElementsAre("keepass.exe", "mstsc.exe", "putty.exe"));
  EXPECT_THAT(ParseProgramList("last-without-newline.exe"), ElementsAre("last-without-newline.exe"));
}

TEST(CopyPrivacyTest, TheSharedListIsReadWhileAnotherThreadSetsIt) {
  IgnoredPrograms programs;
  std::thread writer([&] {
    for (int i = 0; i < 1000; ++i) programs.Set({"a.exe", std::to_string(i) + ".exe"});
  });
  for (int i = 0; i < 1000; ++i) {
    const std::vector<std::string> read = programs.Get();
    // Empty is allowed, as the reader may run before the first Set; after that a list has to hold
    // both names.
    ASSERT_TRUE(read.empty() || (read.size() == 2 && read[0] == "a.exe"));
  }
  // Joined before the last check, so the final Set, with i at 999, is sure to have run.
  writer.join();
  EXPECT_THAT(programs.Get(), ElementsAre("a.exe", "999.exe"));
}

}  // namespace
}  // namespace stw
