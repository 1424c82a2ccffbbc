/*
 * Checks the file names of a shared folder in both directions: building journal and index names,
 * and recognising them among whatever else lies there. Journal names are parsed back to a machine
 * number and a flag for copies, while index names are only tested for being one. The tables serve
 * as the specification, so a new naming pattern belongs there as a row.
 */
#include "share/share_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace stw {
namespace {

constexpr std::uint64_t kMachine = 0x0123456789abcdef;

// The number is padded to 16 lower-case hex digits, so 0 and the largest value give names of equal
// length. Parsing a built name must return the same machine, with false because it is no copy.
TEST(ShareNames, EachComputerHasItsJournalName) {
  EXPECT_EQ(ShareJournalFileName(kMachine), "journal-0123456789abcdef.stwj");
  EXPECT_EQ(ShareJournalFileName(0), "journal-0000000000000000.stwj");
  EXPECT_EQ(ShareJournalFileName(~0ull), "journal-ffffffffffffffff.stwj");
  for (std::uint64_t machine : std::vector<std::uint64_t>{0, 1, kMachine, ~0ull}) {
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ParseShareJournalName(ShareJournalFileName(machine)), (ShareJournalName{machine, false}));
  }
}

// A name is taken if it starts with "journal-" and exactly 16 hex digits and ends in ".stwj", both
// without regard to case. Text between the digits and the extension marks a copy, and the second
// field becomes true.
TEST(ShareNames, SyncServicesCopiesAreReadAsTheirComputersJournals) {
  struct Case {
    const char* name;
    // Empty when the file is to be left alone.
    std::optional<ShareJournalName> read;
  };
  // The near misses fix the limits: 15 digits, a 17th digit directly after the 16, and a "g" among
  // them are all refused. So is anything before "journal-" or after ".stwj", which keeps
  // half-written temporaries from being read as journals.
  const std::vector<Case> table = {
      {"journal-0123456789abcdef.stwj", ShareJournalName{kMachine, false}},
      {"JOURNAL-0123456789ABCDEF.STWJ", ShareJournalName{kMachine, false}},
      // Syncthing
      {"journal-0123456789abcdef.sync-conflict-20270103-101112-ABCDEFG.stwj", ShareJournalName{kMachine, true}},
      {"journal-0123456789abcdef.sync-conflict-20270103-101112-ABCDEFG.1.stwj", ShareJournalName{kMachine, true}},
      // Dropbox
      {"journal-0123456789abcdef (Anna's conflicted copy 2027-01-03).stwj", ShareJournalName{kMachine, true}},
      {"journal-0123456789abcdef (Anna's conflicted copy 2027-01-03) (1).stwj", ShareJournalName{kMachine, true}},
      {"journal-0123456789abcdef (1).stwj", ShareJournalName{kMachine, true}},
      // OneDrive and others: the computer's name appended
      {"journal-0123456789abcdef-DESKTOP-7F3K2.stwj", ShareJournalName{kMachine, true}},
      {"journal-0123456789abcdef-LAPTOP-ANN-2.stwj", ShareJournalName{kMachine, true}},
      {"journal-0123456789abcdef_copy.stwj", ShareJournalName{kMachine, true}},
      // Temporaries of sync services and other files: never taken
      {".syncthing.journal-0123456789abcdef.stwj.tmp", std::nullopt},
      {"~syncthing~journal-0123456789abcdef.stwj.tmp", std::nullopt},
      {"~$journal-0123456789abcdef.stwj", std::nullopt},
      {"journal-0123456789abcdef.stwj.tmp", std::nullopt},
      {"journal-0123456789abcdef.stwj.partial", std::nullopt},
      {"journal-0123456789abcdef.stwj~", std::nullopt},
      {"journal-0123456789abcdef.stwj.sync-conflict-20270103-101112-ABCDEFG", std::nullopt},
      {".dropbox.cache", std::nullopt},
      {"desktop.ini", std::nullopt},
      {"Clips.stwshare", std::nullopt},
      {"clips-0123456789abcdef.stwj", std::nullopt},
      {"journal-0123456789abcde.stwj", std::nullopt},
      {"journal-0123456789abcdef0.stwj", std::nullopt},
      {"journal-0123456789abcdeg.stwj", std::nullopt},
      {"journal-.stwj", std::nullopt},
      {"journal-0123456789abcdef.swk", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : table) EXPECT_EQ(ParseShareJournalName(c.name), c.read) << c.name;
}

// The name has to be usable as a file name, so it may differ from the collection's own and two
// collections can end up with the same one.
TEST(ShareNames, TheIndexIsNamedAfterTheCollection) {
  struct Case {
    const char* collection;
    const char* file;
  };
  // Each unsuitable character becomes one underscore, so the final ">?" gives two. Dots and spaces
  // at the end are dropped, and if nothing remains, as with "...", the name is "Shared". Bytes of
  // UTF-8 characters pass unchanged.
  const std::vector<Case> table = {
      {"Clips", "Clips.stwshare"},
      {"Work: \"notes\" <2027>?", "Work_ _notes_ _2027__.stwshare"},
      {"a/b\\c|d*e", "a_b_c_d_e.stwshare"},
      {"Trailing. ", "Trailing.stwshare"},
      {"", "Shared.stwshare"},
      {"...", "Shared.stwshare"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9.stwshare"},
  };
  for (const Case& c : table) {
    EXPECT_EQ(ShareIndexFileName(c.collection), c.file) << c.collection;
    // Whatever name is built must also be recognised, or a folder's own index would not be found
    // again.
    EXPECT_TRUE(IsShareIndexFileName(c.file)) << c.file;
  }
  // A conflict copy still counts as an index, and the extension matches in any case.
  EXPECT_TRUE(IsShareIndexFileName("Clips (Anna's conflicted copy 2027-01-03).STWSHARE"));
  // Refused are an extension with no name before it, an ending added after the extension, and
  // files of other kinds.
  for (const char* other : {".stwshare", "Clips.stwshare.tmp", "Clips.swk", "journal-0123456789abcdef.stwj"}) {
    EXPECT_FALSE(IsShareIndexFileName(other)) << other;
  }
}

}  // namespace
}  // namespace stw
