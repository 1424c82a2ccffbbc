// Feeds arbitrary bytes to the journal reader. Whatever the bytes, it reads
// some whole records and stops; those records alone read back the same;
// written again (save marks in their places) they read back the same; and replayed onto a collection
// they leave one that keeps its invariants and saves and reopens unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/journal_format.h"
#include "store/journal_replay.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const stw::JournalContents read = stw::ReadJournal(bytes);
  if (read.status != stw::JournalContents::Status::kOk) {
    Require(read.changes.empty());
    return 0;
  }
  Require(read.whole_bytes <= size);
  const stw::JournalContents whole = stw::ReadJournal(bytes.substr(0, read.whole_bytes));
  Require(whole.changes == read.changes && whole.unread == 0 && whole.whole_bytes == read.whole_bytes);

  Require(whole.saves == read.saves);

  // Written again, each save mark in its place among the changes.
  std::string written = stw::EncodeJournalStart(read.header);
  std::size_t mark = 0;
  for (std::size_t i = 0; i <= read.changes.size(); ++i) {
    for (; mark < read.saves.size() && read.saves[mark].changes_before == i; ++mark) {
      stw::AppendJournalSaveMark(written, read.saves[mark]);
    }
    if (i < read.changes.size()) stw::AppendJournalRecord(written, read.changes[i]);
  }
  const stw::JournalContents again = stw::ReadJournal(written);
  Require(again.header == read.header && again.changes.size() == read.changes.size() && again.saves == read.saves);
  for (std::size_t i = 0; i < read.changes.size(); ++i) {
    stw::RecordedChange a = read.changes[i];
    const stw::RecordedChange& b = again.changes[i];
    a.at_end = a.at_end != 0;
    Require(a == b);
  }

  stw::CSTWDoc doc;
  doc.OnNewDocument();
  stw::JournalReplay::Apply(read.changes, doc);
  Require(doc.ListCount() >= 2 && doc.Kind(0) == stw::kTextList && doc.Kind(1) == stw::kFileList);
  const std::string saved = doc.Serialize();
  stw::CSTWDoc reopened;
  reopened.Deserialize(saved);
  Require(reopened.Serialize() == saved);
  return 0;
}
