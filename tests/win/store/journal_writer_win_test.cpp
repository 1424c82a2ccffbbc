// The journal writer on Wine's real file system: every record is in the
// file when Record returns, a burst is flushed once, a journal continues
// after its last whole record.

#include "store/journal_writer_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "journal_test_folder_win.h"
#include "store/journal_format.h"

namespace stw {
namespace {

using namespace std::chrono_literals;

class JournalWriterTest : public testing::JournalFolderTest {
 protected:
  static RecordedChange Capture(const std::string& text) {
    RecordedChange change(RecordedChange::Kind::kInserted);
    // The counter is static and goes up before use, so no two changes in the process share an id,
    // even across tests.
    change.item = {5, ++counter_};
    change.text = text;
    return change;
  }

  // Waits (bounded) until `done` holds.
  template <class Done>
  static bool WaitFor(Done done) {
    // Up to 200 waits of 50 ms, about ten seconds at most. The condition is checked before each
    // wait, so a fast result returns early.
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(50ms);
    return done();
  }

  static inline std::uint64_t counter_ = 0;
};

TEST_F(JournalWriterTest, MakesNoFileUntilTheFirstChange) {
  const std::wstring path = PathOf(L"a.stwj");
  {
    // The start bytes are handed over at construction, but the file must not appear until a change
    // is recorded, even when the writer is destroyed.
    JournalWriter writer(path, EncodeJournalStart({}));
    EXPECT_FALSE(Exists(path));
  }
  EXPECT_FALSE(Exists(path));
}

TEST_F(JournalWriterTest, EveryRecordIsInTheFileWhenRecordReturns) {
  const std::wstring path = PathOf(L"a.stwj");
  JournalHeader header;
  header.collection = "C:\\clips\\a.swk";
  // A flush far away: what is read here was written, not flushed.
  JournalWriter writer(path, EncodeJournalStart(header), std::nullopt, 60s);
  for (int i = 0; i < 30; ++i) {
    const std::string text = "copy " + std::to_string(i);
    writer.Record(Capture(text));
    // Reads through a second handle while the writer still has the journal open.
    const std::string bytes = Read(path);
    const JournalContents read = ReadJournal(bytes);
    ASSERT_EQ(read.status, JournalContents::Status::kOk);
    ASSERT_EQ(read.header.collection, header.collection);
    ASSERT_EQ(read.changes.size(), static_cast<std::size_t>(i) + 1);
    ASSERT_EQ(read.changes.back().text, text);
    ASSERT_EQ(read.unread, 0u);
  }
  EXPECT_EQ(writer.Flushes(), 0u);
  EXPECT_TRUE(writer.Healthy());
}

TEST_F(JournalWriterTest, ABurstOfChangesIsFlushedOnceAfterTheDelay) {
  // The delay must outlast the 200 records below, or the check for zero flushes would fail on a
  // slow machine.
  JournalWriter writer(PathOf(L"a.stwj"), EncodeJournalStart({}), std::nullopt, 1500ms);
  for (int i = 0; i < 200; ++i) writer.Record(Capture("burst " + std::to_string(i)));
  EXPECT_EQ(writer.Flushes(), 0u);
  ASSERT_TRUE(WaitFor([&] { return writer.Flushes() >= 1; }));
  // Gives a surplus flush time to show before the count is compared.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(writer.Flushes(), 1u);
  // A later change gets a flush of its own.
  writer.Record(Capture("later"));
  EXPECT_TRUE(WaitFor([&] { return writer.Flushes() == 2; }));
}

TEST_F(JournalWriterTest, ClosingFlushesWhatIsLeftAndKeepsTheFile) {
  const std::wstring path = PathOf(L"a.stwj");
  {
    // The 60 s delay cannot run out inside this block, so the end of the file's writing is left to
    // the destructor.
    JournalWriter writer(path, EncodeJournalStart({}), std::nullopt, 60s);
    writer.Record(Capture("kept"));
  }
  EXPECT_EQ(ReadJournal(Read(path)).changes.size(), 1u);
}

TEST_F(JournalWriterTest, DiscardRemovesTheFile) {
  const std::wstring path = PathOf(L"a.stwj");
  JournalWriter writer(path, EncodeJournalStart({}));
  writer.Record(Capture("dropped"));
  ASSERT_TRUE(Exists(path));
  writer.Discard();
  EXPECT_FALSE(Exists(path));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(JournalWriterTest, ContinuesAJournalAfterItsLastWholeRecordCuttingAwayATornTail) {
  const std::wstring path = PathOf(L"a.stwj");
  {
    JournalWriter writer(path, EncodeJournalStart({}));
    for (const char* text : {"one", "two", "three"}) writer.Record(Capture(text));
  }
  // The explicit length 9 is five bytes and the four letters of "torn". Without it the string
  // would stop at the first zero byte and the tail would be one byte long.
  Write(path, Read(path) + std::string("\x2A\x00\x00\x00\x02torn", 9));
  const JournalContents before = ReadJournal(Read(path));
  ASSERT_EQ(before.changes.size(), 3u);
  ASSERT_EQ(before.unread, 1u);
  {
    // The start bytes are empty because the file already has its header. whole_bytes is where the
    // last complete record ends, so "four" takes the place of the torn tail.
    JournalWriter writer(path, std::string(), before.whole_bytes);
    writer.Record(Capture("four"));
  }
  const JournalContents after = ReadJournal(Read(path));
  ASSERT_EQ(after.changes.size(), 4u);
  EXPECT_EQ(after.changes[3].text, "four");
  // Nothing unread remains, so the tail was cut away and not merely written past.
  EXPECT_EQ(after.unread, 0u);
}

TEST_F(JournalWriterTest, AFileThatCannotBeMadeStopsTheJournalQuietly) {
  // CreateFile does not make missing parent folders, so the journal cannot be created here.
  JournalWriter writer(PathOf(L"no such folder\\a.stwj"), EncodeJournalStart({}));
  writer.Record(Capture("lost"));
  EXPECT_FALSE(writer.Healthy());
  // A second change after the failure must be accepted just as quietly and must not create
  // anything.
  writer.Record(Capture("also lost"));
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace stw
