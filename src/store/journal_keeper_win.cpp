#include "store/journal_keeper_win.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "base/absolute_path_win.h"
#include "base/wide_text_win.h"
#include "store/file_io.h"
#include "store/journal_files_win.h"
#include "store/journal_format.h"
#include "store/journal_naming.h"
#include "store/journal_replay.h"

namespace stw {
namespace {

// The last save of the journal whose file is in place: `file` is the stamp
// of the collection's own file.
const SaveMark* SaveInPlace(const JournalContents& contents, const std::string& collection, const BaseFile& file) {
  for (auto mark = contents.saves.rbegin(); mark != contents.saves.rend(); ++mark) {
    const BaseFile there = SameCollectionPath(mark->path, collection) ? file : StampOf(mark->path);
    if (there.size == mark->size && there.crc == mark->crc) return &*mark;
  }
  return nullptr;
}

}  // namespace

JournalKeeper::JournalKeeper(CSTWDoc& doc, std::wstring folder, std::uint64_t machine, Ask ask)
    : doc_(doc), folder_(std::move(folder)), machine_(machine), ask_(std::move(ask)) {
  // 100 ns steps since 1970: later than any identity this computer made before.
  doc_.SetIdSource({machine_, MillisNow() * 10000});
}

JournalKeeper::~JournalKeeper() { doc_.SetRecorder(nullptr); }

std::wstring JournalKeeper::JournalPathOf(const std::string& collection) const {
  return folder_ + L"\\" + Widen(JournalFileName(collection));
}

std::string JournalKeeper::Collection() const { return AbsolutePath(doc_.GetPathName()); }

void JournalKeeper::OnDocumentStarted() {
  EndJournal();
  const std::string collection = Collection();
  if (!Recover(collection)) StartJournal(collection);
}

void JournalKeeper::OnDocumentSaved() {
  EndJournal();
  // A later replay onto the saved file finds its items by these numbers.
  doc_.NumberAsInFile();
  StartJournal(Collection());
}

void JournalKeeper::OnChangesDropped() { dropped_at_ = writer_ ? writer_->Records() : 0; }

void JournalKeeper::OnExit() {
  const bool dropped = writer_ && dropped_at_ == writer_->Records();
  if (doc_.IsModified() && !dropped) {
    doc_.SetRecorder(nullptr);
    writer_.reset();
    return;
  }
  EndJournal();
}

bool JournalKeeper::Recover(const std::string& collection) {
  const std::wstring journal = JournalPathOf(collection);
  std::string bytes;
  if (ReadWholeFile(Narrow(journal), bytes) != FileStatus::kOk) return false;
  const JournalContents contents = ReadJournalOf(bytes, collection);
  if (contents.status != JournalContents::Status::kOk) {
    // Another collection's, a later version's or a damaged one: not ours to remove.
    SetAside(journal);
    return false;
  }
  const BaseFile file = StampOf(collection);
  const SaveMark* saved = SaveInPlace(contents, collection, file);
  const std::vector<RecordedChange> unsaved(contents.changes.begin() + (saved ? saved->changes_before : 0),
                                            contents.changes.end());
  if (unsaved.empty()) {
    // Nothing, or only what a save put in place: the journal that save would have ended.
    DeleteFileW(journal.c_str());
    return false;
  }
  const std::string question = "Stashwick was not closed properly. Restore the " + std::to_string(unsaved.size()) +
                               " changes made to " + doc_.GetTitle() + " after " +
                               LocalTimeText(contents.header.started) + "?";
  if (!ask_(question)) {
    SetAside(journal);
    return false;
  }
  const bool onto_file =
      collection.empty() || (saved ? SameCollectionPath(saved->path, collection) : file == contents.header.base);
  if (onto_file) {
    JournalReplay::Apply(unsaved, doc_);
    writer_ = std::make_unique<JournalWriter>(journal, std::string(), contents.whole_bytes);
    doc_.SetRecorder(writer_.get());
    return true;
  }
  // The file changed since: the changes go into a new "Untitled" collection
  // with a journal of its own, and the old journal is kept.
  doc_.OnNewDocument();
  SetAside(JournalPathOf(std::string()));
  StartJournal(std::string());
  JournalReplay::Apply(unsaved, doc_);
  SetAside(journal);
  return true;
}

void JournalKeeper::StartJournal(const std::string& collection) {
  JournalHeader header;
  header.machine = machine_;
  header.started = MillisNow();
  header.collection = collection;
  header.base = StampOf(collection);
  writer_ = std::make_unique<JournalWriter>(JournalPathOf(collection), EncodeJournalStart(header));
  doc_.SetRecorder(writer_.get());
}

void JournalKeeper::EndJournal() {
  dropped_at_.reset();
  doc_.SetRecorder(nullptr);
  if (writer_) writer_->Discard();
  writer_.reset();
}

void JournalKeeper::SetAside(const std::wstring& journal) {
  const std::size_t slash = journal.find_last_of(L'\\');
  const std::string name = Narrow(journal.substr(slash + 1));
  const std::wstring kept = folder_ + L"\\" + Widen(SetAsideName(name, MillisNow()));
  MoveFileExW(journal.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace stw
