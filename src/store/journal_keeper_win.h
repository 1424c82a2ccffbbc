#pragma once
// Keeps a recovery journal beside the open collection, saved or "Untitled":
// starts one for every collection opened or made, offers back what a crash
// left at the next start of that collection, and ends it when the changes
// are saved or the user drops them. A clean exit leaves no journal behind.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/document_lifecycle.h"
#include "store/journal_writer_win.h"
#include "store/stw_doc.h"

namespace stw {

class JournalKeeper : public DocumentLifecycle {
 public:
  // Asks the user a yes-or-no question; true for Yes.
  using Ask = std::function<bool(const std::string& question)>;

  // Journals go to `folder`; new items and records carry `machine`.
  JournalKeeper(CSTWDoc& doc, std::wstring folder, std::uint64_t machine, Ask ask);
  // The journal file stays: leaving without OnExit is not a clean exit.
  ~JournalKeeper() override;
  JournalKeeper(const JournalKeeper&) = delete;
  JournalKeeper& operator=(const JournalKeeper&) = delete;

  // When the collection's journal from an earlier run holds changes, asks
  // "Stashwick was not closed properly. Restore the N changes made to
  // <name> after <time>?". Yes replays them (onto a new "Untitled"
  // collection when the file changed since the journal began); No keeps the
  // journal aside under another name. Changes that a save killed before it
  // could end the journal had already put in its file are not offered.
  // Then journals every change.
  void OnDocumentStarted() override;
  void OnDocumentSaved() override;
  // The journal goes with the changes: when another collection takes the
  // document's place or the program ends. Until then (an open that fails
  // after the question) it goes on with every change.
  void OnChangesDropped() override;
  // The collection writes its changes down elsewhere (a shared folder):
  // its journal ends and no other begins.
  void OnDocumentKeptElsewhere() { EndJournal(); }
  // The program ends: the journal goes when nothing is left unsaved or the
  // user dropped every change it holds.
  void OnExit();

  // The journal being written (its file appears with the first change).
  const JournalWriter* Writer() const { return writer_.get(); }
  // The journal file of the collection at `collection` (a full path, or ""
  // for "Untitled").
  std::wstring JournalPathOf(const std::string& collection) const;

 private:
  // The open collection's full path: one journal per file, whatever folder
  // the program was started in.
  std::string Collection() const;
  // Restores or sets aside what an earlier run left; true when the journal
  // was taken over as this collection's journal.
  bool Recover(const std::string& collection);
  void StartJournal(const std::string& collection);
  void EndJournal();
  void SetAside(const std::wstring& journal);

  CSTWDoc& doc_;
  std::wstring folder_;
  std::uint64_t machine_;
  Ask ask_;
  std::unique_ptr<JournalWriter> writer_;
  // How many changes the journal held when the user chose to drop them.
  std::optional<std::uint64_t> dropped_at_;
};

}  // namespace stw
