#include "share/share_keeper_win.h"

#include <windows.h>

#include <mutex>
#include <set>
#include <utility>

#include "base/absolute_path_win.h"
#include "base/wide_text_win.h"
#include "framework/window_win.h"
#include "share/doc_reconciler.h"
#include "share/folder_watcher_win.h"
#include "share/home_recorder.h"
#include "share/share_feed.h"
#include "share/share_index.h"
#include "share/share_names.h"
#include "share/share_recorder.h"
#include "share/shared_state.h"
#include "store/file_io.h"
#include "store/journal_files_win.h"
#include "store/journal_format.h"
#include "store/journal_naming.h"
#include "store/journal_replay.h"
#include "store/journal_writer_win.h"

namespace stw {
namespace {

const char kFailedToOpen[] = "Failed to open document.";
const char kFailedToSave[] = "Failed to save document.";
const char kNotAFolder[] = "Choose an existing folder to share the collection in.";
const char kSharedAlready[] = "This folder holds a shared collection already; open it with File > Open.";
const char kArrived[] = "Changes from another computer arrived.";
constexpr UINT kMergedMessage = WM_APP + 60;
const char kWindowClass[] = "StashwickShareWindow";

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring WithoutTrailingSlash(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

// The folder a path names: itself, or the folder of an index file.
std::wstring FolderOf(const std::string& path) {
  const std::wstring full = WithoutTrailingSlash(Widen(AbsolutePath(path)));
  if (IsFolder(full)) return full;
  const std::size_t slash = full.find_last_of(L"\\/");
  if (slash == std::wstring::npos || !IsShareIndexFileName(Narrow(full.substr(slash + 1)))) return std::wstring();
  return full.substr(0, slash);
}

// The first index file of the folder ("" when it holds none).
std::wstring IndexFileIn(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  UniqueFileSearch search(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (!search) return std::wstring();
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsShareIndexFileName(Narrow(found.cFileName))) {
      return folder + L"\\" + found.cFileName;
    }
  } while (FindNextFileW(search.get(), &found));
  return std::wstring();
}

std::string WithoutExtension(const std::string& title) {
  const std::size_t dot = title.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? title : title.substr(0, dot);
}

std::string ProblemText(const ShareFeed::Problem& problem) {
  switch (problem.status) {
    case ShareFeed::Status::kNewerVersion:
      return problem.file_name + " (written by a newer version of Stashwick)";
    case ShareFeed::Status::kOtherCollection:
      return problem.file_name + " (belongs to another shared collection)";
    default:
      return problem.file_name + " (damaged)";
  }
}

// Writes a journal's bytes through the writer, which flushes them with the
// recovery journal's group commit.
class WriterSink : public ByteSink {
 public:
  explicit WriterSink(std::optional<JournalWriter>& writer) : writer_(writer) {}
  void Write(std::string_view bytes) override {
    if (writer_) writer_->Append(bytes);
  }

 private:
  std::optional<JournalWriter>& writer_;
};

// Receives the watcher's word on the window's thread.
class MergeWindow : public Window {
 public:
  explicit MergeWindow(std::function<void()> merged) : merged_(std::move(merged)) {}
  bool Create() {
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpszClassName = kWindowClass;
    return RegisterWindowClass(window_class) &&
           Window::Create(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
  }
  ~MergeWindow() override { Destroy(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == kMergedMessage) {
      merged_();
      return 0;
    }
    return Window::WindowProc(message, wparam, lparam);
  }

 private:
  std::function<void()> merged_;
};

}  // namespace

// Everything of one open shared collection. The merged state is shared
// between the window's thread (this computer's changes, the display) and
// the watcher's (the folder's journals), under one lock.
class ShareKeeper::Share : public FolderReader, public ChangeRecorder {
 public:
  Share(std::wstring folder, ShareIndex index, std::uint64_t machine, const std::wstring& journals)
      : folder_(std::move(folder)),
        index_(std::move(index)),
        machine_(machine),
        feed_(state_, index_.Key()),
        own_sink_(own_),
        recorder_(state_, machine, own_sink_),
        home_path_(journals + L"\\" + Widen(JournalFileName(index_.Key()))) {}

  ~Share() override {
    // The watcher first: it calls into everything below.
    watcher_.reset();
  }

  // Reads what the folder holds now, on the calling thread, and goes on
  // reading on the watcher's.
  void ReadFolder() { watcher_.emplace(folder_, *this); }
  // This computer's journal in the folder: continued after its last whole
  // record when the folder holds it (a process killed while writing left
  // at most a torn record), else begun anew with the first change.
  void StartOwnJournal() {
    const std::string name = ShareJournalFileName(machine_);
    std::optional<std::uint64_t> continue_at;
    {
      const std::lock_guard lock(mutex_);
      if (const std::uint64_t read = feed_.ReadPosition(name)) continue_at = read;
    }
    own_.emplace(folder_ + L"\\" + Widen(name), ShareJournalStart(index_, machine_, MillisNow()), continue_at);
  }
  void LookNow() const {
    if (watcher_) watcher_->Wake();
  }
  // Announces merges to `on_merged`, on the window's thread, from now on
  // (without a window, which the system may refuse, the folder is read at
  // the next open only).
  void Announce(std::function<void()> on_merged) {
    window_.emplace(std::move(on_merged));
    if (!window_->Create()) return;
    const std::lock_guard lock(mutex_);
    announce_to_ = window_->hwnd();
    if (pending_) PostMessageW(announce_to_, kMergedMessage, 0, 0);
  }

  // Records the collection as it is as this computer's first records.
  void RecordCollection(CSTWDoc& doc) {
    const std::lock_guard lock(mutex_);
    recorder_.RecordCollection(doc);
  }

  // The private items' journal: what an earlier run left is put back onto
  // the collection, and it is continued.
  void RestoreHome(CSTWDoc& doc) {
    std::string bytes;
    std::optional<std::uint64_t> continue_at;
    if (ReadWholeFile(Narrow(home_path_), bytes) == FileStatus::kOk) {
      const JournalContents contents = ReadJournalOf(bytes, index_.Key());
      if (contents.status == JournalContents::Status::kOk) {
        JournalReplay::Apply(contents.changes, doc);
        continue_at = contents.whole_bytes;
      }
    }
    JournalHeader header;
    header.machine = machine_;
    header.started = MillisNow();
    header.collection = index_.Key();
    home_writer_.emplace(home_path_, EncodeJournalStart(header), continue_at);
  }
  // Writes the private items the collection holds now as their own records.
  void RecordHome(const CSTWDoc& doc) {
    for (const ItemPosition& at : doc.LocalOnlyItems()) {
      RecordedChange insert(RecordedChange::Kind::kInserted);
      insert.list = doc.ListId(at.list);
      insert.list_kind = doc.Kind(at.list);
      insert.item = doc.List(at.list).id(static_cast<std::size_t>(at.item));
      insert.text = doc.Item(at.list, at.item);
      insert.flags = kItemNotForCloud;
      insert.at_end = true;
      home_writer_->Record(insert);
    }
  }
  // From now on every change of `doc` is written down here.
  void Follow(CSTWDoc& doc) {
    home_.emplace(
        doc, [this](ItemId item) { return state_.FindItem(item) != nullptr; }, *home_writer_);
    doc.SetRecorder(this);
  }

  void Record(const RecordedChange& change) override {
    const std::lock_guard lock(mutex_);
    home_->Record(change);
    recorder_.Record(change);
  }

  // On the window's thread: the collection shows the merged state. Returns
  // whether another computer's records came since the last call, and the
  // files that could not be read, each told once.
  Merged ShowIn(CSTWDoc& doc) {
    const std::lock_guard lock(mutex_);
    Merged merged;
    merged.arrived = std::exchange(arrived_, false);
    pending_ = false;
    ChangeRecorder* recorder = doc.Recorder();
    doc.SetRecorder(nullptr);
    DocReconciler::Apply(state_, doc);
    doc.SetRecorder(recorder);
    for (const ShareFeed::Problem& problem : feed_.Problems()) {
      if (told_.insert(problem.file_name).second) merged.problems.push_back(ProblemText(problem));
    }
    return merged;
  }

  // FolderReader, on the watcher's thread (the first look on the window's).
  bool Wants(const std::string& name) override { return ParseShareJournalName(name).has_value(); }
  std::uint64_t Position(const std::string& name) override {
    const std::lock_guard lock(mutex_);
    return feed_.ReadPosition(name);
  }
  void Take(const std::string& name, std::uint64_t offset, std::string_view bytes) override {
    const std::optional<ShareJournalName> journal = ParseShareJournalName(name);
    const std::lock_guard lock(mutex_);
    const ShareFeed::Result result = feed_.Feed(name, offset, bytes);
    if (result.new_records > 0) {
      pending_ = true;
      if (journal && (journal->machine != machine_ || journal->copy)) arrived_ = true;
    }
    if (result.status != ShareFeed::Status::kOk && !told_.count(name)) pending_ = true;
  }
  void LookedAt() override {
    const std::lock_guard lock(mutex_);
    if (pending_ && announce_to_) PostMessageW(announce_to_, kMergedMessage, 0, 0);
  }

 private:
  std::wstring folder_;
  ShareIndex index_;
  std::uint64_t machine_;
  std::mutex mutex_;
  SharedState state_;
  ShareFeed feed_;
  std::optional<JournalWriter> own_;
  WriterSink own_sink_;
  ShareRecorder recorder_;
  std::wstring home_path_;
  std::optional<JournalWriter> home_writer_;
  std::optional<HomeRecorder> home_;
  // Guarded by the lock.
  bool pending_ = false;
  bool arrived_ = false;
  std::set<std::string> told_;
  HWND announce_to_ = nullptr;
  std::optional<MergeWindow> window_;
  std::optional<FolderWatcher> watcher_;
};

ShareKeeper::ShareKeeper(CSTWDoc& doc, JournalKeeper& recovery, std::wstring journals, std::uint64_t machine,
                         Notify notify)
    : doc_(doc), recovery_(recovery), journals_(std::move(journals)), machine_(machine), notify_(std::move(notify)) {}

ShareKeeper::~ShareKeeper() {
  if (share_) doc_.SetRecorder(nullptr);
}

void ShareKeeper::LookNow() const {
  if (share_) share_->LookNow();
}

bool ShareKeeper::Holds(const std::string& path) const {
  const std::wstring folder = FolderOf(path);
  return !folder.empty() && !IndexFileIn(folder).empty();
}

std::optional<std::string> ShareKeeper::ShareIn(const std::string& folder_path) {
  const std::wstring folder = WithoutTrailingSlash(Widen(AbsolutePath(folder_path)));
  if (!IsFolder(folder)) return kNotAFolder;
  if (!IndexFileIn(folder).empty()) return kSharedAlready;
  ShareIndex index;
  index.machine = machine_;
  index.created = MillisNow();
  index.name = WithoutExtension(doc_.GetTitle());
  const std::wstring index_path = folder + L"\\" + Widen(ShareIndexFileName(index.name));
  if (WriteFileAtomically(Narrow(index_path), EncodeShareIndex(index)) != FileStatus::kOk) return kFailedToSave;

  auto share = std::make_unique<Share>(folder, index, machine_, journals_);
  share->StartOwnJournal();
  doc_.SetRecorder(nullptr);
  share_.reset();
  // Every change made so far goes into the folder now: the recovery
  // journal has nothing left to keep.
  recovery_.OnDocumentKeptElsewhere();
  share->RecordCollection(doc_);
  share->RestoreHome(doc_);
  share->RecordHome(doc_);
  doc_.SetPathName(Narrow(folder));
  doc_.SetTitle(index.name);
  doc_.SetKeptElsewhere();
  share->Follow(doc_);
  share->ReadFolder();
  share_ = std::move(share);
  share_->Announce([this, share = share_.get()] { ShowMerged(*share); });
  return std::nullopt;
}

std::optional<std::string> ShareKeeper::Open(Document&, const std::string& path) {
  const std::wstring folder = FolderOf(path);
  const std::wstring index_path = folder.empty() ? std::wstring() : IndexFileIn(folder);
  std::string bytes;
  if (index_path.empty() || ReadWholeFile(Narrow(index_path), bytes) != FileStatus::kOk) return kFailedToOpen;
  const ShareIndexContents index = ReadShareIndex(bytes);
  if (index.status != ShareIndexContents::Status::kOk) return kFailedToOpen;

  auto share = std::make_unique<Share>(folder, index.index, machine_, journals_);
  share->ReadFolder();
  share->StartOwnJournal();
  doc_.SetRecorder(nullptr);
  share_.reset();
  doc_.OnNewDocument();
  opened_ = share->ShowIn(doc_);
  // What the folder held at the open is no news; what it could not read is.
  opened_.arrived = false;
  share->RestoreHome(doc_);
  doc_.SetPathName(Narrow(folder));
  doc_.SetTitle(index.index.name);
  doc_.SetKeptElsewhere();
  opening_ = std::move(share);
  return std::nullopt;
}

void ShareKeeper::OnDocumentStarted() {
  if (!opening_) {
    share_.reset();
    recovery_.OnDocumentStarted();
    return;
  }
  recovery_.OnDocumentKeptElsewhere();
  share_ = std::move(opening_);
  share_->Follow(doc_);
  share_->Announce([this, share = share_.get()] { ShowMerged(*share); });
  Report(std::exchange(opened_, {}));
}

void ShareKeeper::OnDocumentSaved() {
  if (share_ && !doc_.IsKeptElsewhere()) {
    doc_.SetRecorder(nullptr);
    share_.reset();
  }
  recovery_.OnDocumentSaved();
}

void ShareKeeper::OnChangesDropped() { recovery_.OnChangesDropped(); }

void ShareKeeper::OnExit() {
  if (share_) {
    doc_.SetRecorder(nullptr);
    share_.reset();
  }
  recovery_.OnExit();
}

void ShareKeeper::ShowMerged(Share& share) {
  // A word that comes after the collection left the folder changes nothing.
  if (!doc_.IsKeptElsewhere() || &share != share_.get()) return;
  Report(share.ShowIn(doc_));
}

void ShareKeeper::Report(const Merged& merged) {
  std::string text = merged.arrived ? kArrived : "";
  if (!merged.problems.empty()) {
    if (!text.empty()) text += "\n";
    text += "These journals of the shared collection cannot be read; the rest is shown:";
    for (const std::string& problem : merged.problems) text += "\n" + problem;
  }
  if (!text.empty()) Tell(text);
}

void ShareKeeper::Tell(const std::string& text) {
  last_notice_ = text;
  if (notify_) notify_(text);
}

}  // namespace stw
