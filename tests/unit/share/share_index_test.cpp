/*
 * Checks the index that describes a shared collection: its encoding, the key derived from it, and
 * how ReadShareIndex tells a damaged index from one of a later version. The key links an index to
 * its journals, as ReadJournalOf accepts a journal only under the key it was started with.
 */
#include "share/share_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/crc32c.h"

namespace stw {
namespace {

TEST(ShareIndex, ReadsBackWhatWasWritten) {
  // A default index, ordinary values, and the largest numbers with a name holding a NUL and
  // multi-byte characters. The length 11 is given because a string built from the bare literal
  // would end at the NUL.
  const std::vector<ShareIndex> indexes = {
      {},
      {kShareIndexVersion, 0x0123456789abcdef, 1798970000000, "Clips"},
      {kShareIndexVersion, ~0ull, ~0ull, std::string("\xC3\xA9t\xC3\xA9 \0 \xE2\x82\xAC", 11)},
  };
  for (const ShareIndex& index : indexes) {
    const ShareIndexContents read = ReadShareIndex(EncodeShareIndex(index));
    EXPECT_EQ(read.status, ShareIndexContents::Status::kOk);
    EXPECT_EQ(read.index, index);
  }
}

TEST(ShareIndex, TheKeyTellsTwoSharingsOfOneNameApart) {
  const ShareIndex first{kShareIndexVersion, 1, 1000, "Clips"};
  ShareIndex later = first;
  later.created = 1001;
  ShareIndex elsewhere = first;
  elsewhere.machine = 2;
  // Machine and creation time, each as 16 hex digits: 1000 is 0x3e8. The collection's name has no
  // part in the key, so renaming alone would not tell two sharings apart.
  EXPECT_EQ(first.Key(), "shared-0000000000000001-00000000000003e8");
  EXPECT_NE(first.Key(), later.Key());
  EXPECT_NE(first.Key(), elsewhere.Key());
  // A journal of the folder names the collection by that key.
  const JournalContents journal = ReadJournalOf(ShareJournalStart(first, 7, 55), first.Key());
  EXPECT_EQ(journal.status, JournalContents::Status::kOk);
  EXPECT_EQ(journal.header.machine, 7u);
  EXPECT_EQ(journal.header.started, 55u);
  EXPECT_EQ(ReadJournalOf(ShareJournalStart(first, 7, 55), later.Key()).status,
            JournalContents::Status::kOtherCollection);
}

// Tries each shorter length, one flipped bit in each byte, and a byte too many. A flip in the
// version counts as damage too and not as a newer version, so a version is believed only if the
// checksum fits.
TEST(ShareIndex, ADamagedOrCutIndexIsNoIndex) {
  const std::string whole = EncodeShareIndex({kShareIndexVersion, 5, 6, "Clips"});
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_EQ(ReadShareIndex(whole.substr(0, cut)).status, ShareIndexContents::Status::kNotAnIndex) << cut;
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string damaged = whole;
    damaged[at] ^= 0x10;
    EXPECT_EQ(ReadShareIndex(damaged).status, ShareIndexContents::Status::kNotAnIndex) << at;
  }
  EXPECT_EQ(ReadShareIndex(whole + "x").status, ShareIndexContents::Status::kNotAnIndex);
}

TEST(ShareIndex, ALaterVersionIsRecognisedEvenWithFieldsThisOneDoesNotKnow) {
  ShareIndex later{kShareIndexVersion + 1, 5, 6, "Clips"};
  std::string bytes = EncodeShareIndex(later);
  // A field of the later version between the name and the checksum.
  bytes.resize(bytes.size() - 4);
  // Takes the place of the four checksum bytes just cut off, so the new checksum has to follow it.
  bytes += "more";
  // Computed over the added field as well; with a checksum that does not fit, the bytes would be
  // kNotAnIndex instead of kNewerVersion.
  const std::uint32_t crc = Crc32c(bytes);
  // Lowest byte first: 0x11223344 is appended as 44 33 22 11.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(crc >> (8 * i)));
  const ShareIndexContents read = ReadShareIndex(bytes);
  EXPECT_EQ(read.status, ShareIndexContents::Status::kNewerVersion);
  EXPECT_EQ(read.index.version, kShareIndexVersion + 1);
}

}  // namespace
}  // namespace stw
