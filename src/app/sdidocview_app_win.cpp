/*
 * Carries the program from start to exit and keeps its settings in the registry. A start first
 * tries to hand over to a running copy; otherwise InitInstance reads the settings, builds the
 * document template, the recovery journal and the sharing layer, and opens the first document. The
 * order there matters: the registry names come before the settings, the journal before the sharing
 * that refers to it, and both before a command opens a document. One exchange routine serves both
 * reading and writing, so start-up and exit agree on names and types.
 */
#include "app/sdidocview_app_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/pj_registry_win.h"
#include "base/wide_text_win.h"
#include "clipboard/copy_privacy.h"
#include "frame/main_frame_win.h"
#include "frame/start_with_windows.h"
#include "framework/command_ids.h"
#include "framework/doc_template_win.h"
#include "framework/folder_dialog_win.h"
#include "framework/frame_win.h"
#include "framework/message_box_win.h"
#include "framework/registry_win.h"
#include "res/resource.h"
#include "share/share_names.h"
#include "store/journal_files_win.h"
#include "view/clip_view_factory_win.h"
#include "view/stw_view_win.h"

namespace stw {
namespace {

const char kRunningCopyName[] = "Local\\Varnholt.Stashwick";
// How long a later start waits for the running copy's window to show.
constexpr DWORD kHandOffTimeoutMs = 60000;
const char kIgnoredProgramsValue[] = "IgnoredPrograms";
const char kSharePrompt[] = "Choose the folder to share the collection in (a folder your computers keep in sync):";
// How long the balloon tells of another computer's changes.
constexpr unsigned kShareNoticeMs = 4000;

// A folder of that name counts as no file, as does a path whose attributes cannot be read.
bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

CSDIDOCVIEWApp::CSDIDOCVIEWApp()
    : pending_document_(std::make_unique<CSTWDoc>()) {
  // Taken before InitInstance moves the ownership to the template; the raw pointer still finds the
  // document once pending_document_ is null.
  document_ = pending_document_.get();
}

// An empty result lets this process run on as the program; a number is its exit code, 0 after a
// hand-over and 1 when that failed.
std::optional<int> CSDIDOCVIEWApp::HandOffToRunningCopy() {
  running_copy_.emplace(kRunningCopyName);
  if (running_copy_->IsFirst()) return std::nullopt;
  const CommandLineInfo info = ParseCommandLine(CommandLineArguments());
  const std::string file = info.action == CommandLineInfo::Action::kFileOpen ? info.file : std::string();
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function.
  switch (stw::HandOffToRunningCopy(*running_copy_, CMainFrame::kClassName, file, kHandOffTimeoutMs)) {
    case HandOffResult::kHandedOff:
      return 0;
    case HandOffResult::kBecameFirst:
      return std::nullopt;
    default:
      return 1;
  }
}

bool CSDIDOCVIEWApp::InitInstance() {
  // An empty removable drive in a file list or an Open dialog raises no
  // system box; the call fails and the program goes on.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  com_.emplace();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  // Key and profile name form the registry path, so both are set before ExchangeSettings opens it.
  SetRegistryKey("Varnholt");
  m_pszProfileName = "VH";
  ExchangeSettings(true);
  TheIgnoredPrograms().Set(m_arrIgnoredPrograms);

  LoadStdProfileSettings(16);

  const std::vector<std::string> args = CommandLineArguments();
  const bool background = IsBackgroundStart(args);
  // The factories run later, so background is captured by value; a reference would outlive this
  // function's local.
  AddDocTemplate(std::make_unique<SingleDocTemplate>(
      IDR_MAINFRAME, std::move(pending_document_),
      [this, background] { return std::make_unique<CMainFrame>(*this, background); },
      [this] { return MakeClipView(*this); }));
  const std::wstring journals = JournalFolder();
  journal_.emplace(GetDocument(), journals, MachineId(journals), [this](const std::string& question) {
    return ShowMessage(MainWindow(), question, MB_YESNO | MB_ICONQUESTION) == IDYES;
  });
  share_.emplace(GetDocument(), *journal_, journals, MachineId(journals), [this](const std::string& text) {
    // With no clip window yet the cast gives null and the notice is dropped.
    if (auto* view = dynamic_cast<CSTWView*>(DocTemplate()->GetView())) view->ShowNotice(text, kShareNoticeMs);
  });
  DocTemplate()->SetLifecycle(&*share_);
  const std::string index_pattern = std::string("*").append(kShareIndexExtension);
  // The null character parts the filter's label from its pattern. Added as a char it stays in the
  // string; a "\0" literal would add nothing.
  DocTemplate()->SetPlace(&*share_, "Shared Collections (" + index_pattern + ")" + '\0' + index_pattern);

  RegisterShellFileTypes();

  if (background) return StartInBackground();
  if (!ProcessShellCommand(ParseCommandLine(args))) return false;

  HWND main = MainWindow();
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  SetForegroundWindow(main);
  // Files dropped on the bars or the border open as collections; the clip
  // window takes the files dropped on itself.
  DragAcceptFiles(main, TRUE);
  return true;
}

bool CSDIDOCVIEWApp::StartInBackground() {
  // A recent collection that is gone, or that cannot be read (which is
  // reported), gives way to a new one: the program runs on in any case.
  CommandLineInfo recent;
  const std::vector<std::string>& paths = RecentFiles().Paths();
  if (!paths.empty() && (FileExists(paths.front()) || share_->Holds(paths.front()))) {
    recent.action = CommandLineInfo::Action::kFileOpen;
    recent.file = paths.front();
  }
  // Fails only when a new collection cannot be made either. If opening the recent file fails, an
  // empty command is tried next; if the first try was already a new collection, it is not
  // repeated.
  if (!ProcessShellCommand(recent) && (recent.action == CommandLineInfo::Action::kFileNew ||
                                       !ProcessShellCommand(CommandLineInfo{}))) {
    return false;
  }
  // The window is still hidden, but takes dropped files once it is brought up.
  DragAcceptFiles(MainWindow(), TRUE);
  return true;
}

int CSDIDOCVIEWApp::ExitInstance() {
  if (share_) share_->OnExit();
  ExchangeSettings(false);
  const int result = Application::ExitInstance();
  com_.reset();
  return result;
}

bool CSDIDOCVIEWApp::OnCommand(unsigned id) {
  if (id != ID_FILE_SHARE) return Application::OnCommand(id);
  OnFileShare();
  return true;
}

bool CSDIDOCVIEWApp::OnCommandState(unsigned id, CommandState& state) {
  if (id != ID_FILE_SHARE) return Application::OnCommandState(id, state);
  state = CommandState{share_.has_value(), false};
  return true;
}

void CSDIDOCVIEWApp::OnFileShare() {
  if (!share_) return;
  // Text still being edited goes into the collection first, so that it is shared too; this holds
  // even if the dialog is then cancelled.
  if (View* view = DocTemplate()->GetView()) view->StorePendingEdit();
  const std::string folder = PromptForFolder(MainWindow(), kSharePrompt);
  if (folder.empty()) return;
  if (std::optional<std::string> error = share_->ShareIn(folder)) {
    ShowMessage(MainWindow(), *error);
    return;
  }
  // Path and title are read after ShareIn has succeeded, so a failed or cancelled share leaves the
  // recent files and the caption alone.
  RecentFiles().Add(GetDocument().GetPathName());
  if (m_pMainWnd) m_pMainWnd->UpdateFrameTitle(GetDocument().GetTitle());
}

void CSDIDOCVIEWApp::ExchangeSettings(bool bRead) {
  CPJRegistry registry(this, bRead);
  ExchangeSettings(registry, *this);
}

void CSDIDOCVIEWApp::ExchangeSettings(CPJRegistry& registry, Options& options) {
  registry.SetSection("Settings");
  registry.Exchange("AskCopy", options.m_bAskCopy);
  registry.Exchange("AskPaste", options.m_bAskPaste);
  registry.Exchange("AutoActivate", options.m_bAutoActivate);
  registry.Exchange("AutoMove", options.m_bAutoMove);
  registry.Exchange("HotKey", options.m_nHotKey);
  // The ignored programs, one name each, in a REG_MULTI_SZ.
  HKEY key = registry.SectionKey();
  if (!key) return;
  if (registry.Reading()) {
    // A list that cannot be read leaves the present names; one that is read replaces them whole.
    if (auto names = ReadRegistryStringList(key, kIgnoredProgramsValue)) options.m_arrIgnoredPrograms = std::move(*names);
  } else {
    WriteRegistryStringList(key, kIgnoredProgramsValue, options.m_arrIgnoredPrograms);
  }
}

}  // namespace stw
