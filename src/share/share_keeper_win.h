#pragma once
// Keeps the open collection in a shared folder when it is a shared one:
// turns a collection into one (File > Share In Folder...), opens one by its
// folder or its index file, writes every change to this computer's journal
// there (the private items' changes to a journal of this computer's own
// instead), and shows what the other computers' journals bring as the
// folder watcher reads them. For every other collection it hands the
// document's life on to the recovery journal.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/document_lifecycle.h"
#include "framework/document_place.h"
#include "store/journal_keeper_win.h"
#include "store/stw_doc.h"

namespace stw {

class ShareKeeper : public DocumentLifecycle, public DocumentPlace {
 public:
  // Tells the user something in passing (a balloon).
  using Notify = std::function<void(const std::string& text)>;

  // Private items' journals go to `journals`; this computer is `machine`.
  ShareKeeper(CSTWDoc& doc, JournalKeeper& recovery, std::wstring journals, std::uint64_t machine, Notify notify);
  ~ShareKeeper() override;
  ShareKeeper(const ShareKeeper&) = delete;
  ShareKeeper& operator=(const ShareKeeper&) = delete;

  // The open collection becomes a shared one in `folder` (an existing
  // folder holding no shared collection yet): its index file and this
  // computer's journal with the records that make the collection as it is
  // are written there. Empty on success, else the message to show.
  std::optional<std::string> ShareIn(const std::string& folder);

  bool Holds(const std::string& path) const override;
  std::optional<std::string> Open(Document& document, const std::string& path) override;

  void OnDocumentStarted() override;
  // Save As of a shared collection writes a plain file, which is then the
  // open collection: sharing ends.
  void OnDocumentSaved() override;
  void OnChangesDropped() override;
  // The program ends: the journals are flushed and closed; they stay.
  void OnExit();

  bool Sharing() const { return share_ != nullptr; }
  // Looks at the folder now rather than at the watcher's next look.
  void LookNow() const;
  // The last thing told to the user.
  const std::string& LastNotice() const { return last_notice_; }

  class Share;
  // What a merge brought: another computer's records, files that cannot
  // be read (each named once).
  struct Merged {
    bool arrived = false;
    std::vector<std::string> problems;
  };

 private:
  // Shows the merged state, on the window's thread.
  void ShowMerged(Share& share);
  void Report(const Merged& merged);
  void Tell(const std::string& text);

  CSTWDoc& doc_;
  JournalKeeper& recovery_;
  std::wstring journals_;
  std::uint64_t machine_;
  Notify notify_;
  std::unique_ptr<Share> share_;
  // Opened, waiting for the template to start it.
  std::unique_ptr<Share> opening_;
  Merged opened_;
  std::string last_notice_;
};

}  // namespace stw
