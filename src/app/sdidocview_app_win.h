#pragma once
// The application object of Stashwick. It owns the options and switches
// (it is an Options record), reads the four options and the hotkey from the
// registry at start-up and writes them at exit, and ties the collection, the
// main frame and the clip window together through the single-document
// template, which hands each of them what it needs.

#include <windows.h>

#include <optional>

#include "framework/accessible_win.h"
#include "framework/app_win.h"
#include "framework/running_copy_win.h"
#include "options/options.h"
#include "share/share_keeper_win.h"
#include "store/journal_keeper_win.h"
#include "store/stw_doc.h"

namespace stw {

class CPJRegistry;

class CSDIDOCVIEWApp : public Application, public Options {
 public:
  CSDIDOCVIEWApp();

  // One Stashwick per user session: a later start hands its file to the
  // running copy, which brings itself forward, and ends with 0.
  std::optional<int> HandOffToRunningCopy() override;

  // Start-up: settings, document template, shell registration, command line,
  // then the main window shown and accepting dropped files.
  bool InitInstance() override;
  // Ends the collection's journal when nothing is left unsaved, writes the
  // options, then saves the recent-file list.
  int ExitInstance() override;

  // Reads (true) or writes (false) the four options, the hotkey and the
  // ignored programs under software\Varnholt\VH\Settings.
  void ExchangeSettings(bool bRead);
  // The same exchange through a registry access already opened.
  static void ExchangeSettings(CPJRegistry& registry, Options& options);

  // The collection shown in the main window (made at construction).
  CSTWDoc& GetDocument() const { return *document_; }
  bool OnCommand(unsigned id) override;
  bool OnCommandState(unsigned id, CommandState& state) override;

 private:
  // Started with /background (at log-on): the first recent collection, or
  // a new one when there is none or it is gone, the window hidden in the
  // notification area, no splash.
  bool StartInBackground();
  // File > Share In Folder...: the folder dialog, then the collection
  // shared there, its folder in the recent files and its name in the title.
  void OnFileShare();

  std::optional<RunningCopy> running_copy_;
  // Entered at start-up, left at exit: screen readers reach the controls'
  // objects through it.
  std::optional<ComApartment> com_;
  CSTWDoc* document_ = nullptr;
  std::unique_ptr<CSTWDoc> pending_document_;
  // The collection's recovery journal, from the first document on.
  std::optional<JournalKeeper> journal_;
  // A shared collection's folder and journals; the document's life goes
  // through it to the recovery journal.
  std::optional<ShareKeeper> share_;
};

}  // namespace stw
