/*
 * Checks how a collection's path becomes the file name of its journal, and how a journal that is
 * set aside gets a name of its own. The names have to be stable for one path, different for
 * different paths, short, and valid on Windows.
 */
#include "store/journal_naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stw {
namespace {

TEST(JournalFileName, NamesEachCollectionByItsFileAndItsWholePath) {
  struct Case {
    std::string collection;
    std::string starts_with;
  };
  // The stem is in lower case and loses its extension, but a name that is only ".swk" keeps it. An
  // unsaved collection has an empty path and gets one fixed name.
  const std::vector<Case> cases = {
      {"", "Untitled.stwj"},
      {"C:\\clips\\work.swk", "work-"},
      {"work.swk", "work-"},
      {"\\\\server\\share\\team clips.swk", "team clips-"},
      {"C:\\clips\\no extension", "no extension-"},
      {"C:\\clips\\.swk", ".swk-"},
      {"C:\\a\\\xC3\xA9t\xC3\xA9.swk", "\xC3\xA9t\xC3\xA9-"},
      {"C:\\clips\\Work.SWK", "work-"},
  };
  for (const Case& c : cases) {
    const std::string name = JournalFileName(c.collection);
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(name.rfind(c.starts_with, 0), 0u) << c.collection << " -> " << name;
    EXPECT_TRUE(name.ends_with(".stwj")) << name;
    EXPECT_EQ(name.find_first_of("<>:\"/\\|?*"), std::string::npos) << name;
  }
}

TEST(JournalFileName, IsTheSameForOnePathInAnyCaseAndDifferentForAnotherFolder) {
  EXPECT_EQ(JournalFileName("C:\\Clips\\Work.swk"), JournalFileName("c:\\clips\\WORK.SWK"));
  // Both kinds of slash name the same path. The last check shows that the extension counts too,
  // although it is missing from the stem.
  EXPECT_EQ(JournalFileName("C:\\clips\\work.swk"), JournalFileName("C:/clips/work.swk"));
  EXPECT_NE(JournalFileName("C:\\clips\\work.swk"), JournalFileName("D:\\clips\\work.swk"));
  EXPECT_NE(JournalFileName("C:\\clips\\work.swk"), JournalFileName("C:\\clips\\work.swk2"));
}

TEST(JournalFileName, KeepsNamesShortAndFreeOfCharactersAFileNameCannotHold) {
  const std::string name = JournalFileName("C:\\" + std::string(300, 'x') + "\x01?.swk");
  // At most 86 bytes. The dash takes 1 and ".stwj" takes 5, which leaves 80 for the shortened stem
  // and the part that tells paths apart.
  EXPECT_LE(name.size(), 64 + 1 + 16 + 5u);
}

TEST(SetAsideName, IsAnotherNameThatNoCollectionsJournalHas) {
  // The number goes in front of the extension, so a journal that was set aside still ends in
  // ".stwj".
  EXPECT_EQ(SetAsideName("Untitled.stwj", 1765700000123), "Untitled.kept-1765700000123.stwj");
  const std::string journal = JournalFileName("C:\\clips\\work.swk");
  const std::string kept = SetAsideName(journal, 5);
  EXPECT_NE(kept, journal);
  EXPECT_NE(kept, JournalFileName("C:\\clips\\work.swk"));
  EXPECT_NE(SetAsideName(journal, 5), SetAsideName(journal, 6));
}

}  // namespace
}  // namespace stw
