#include "app/sdidocview_app_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/pj_registry_win.h"
#include "frame/main_frame_win.h"
#include "framework/doc_template_win.h"
#include "framework/message_box_win.h"
#include "base/wide_text_win.h"
#include "store/journal_files_win.h"
#include "res/resource.h"
#include "view/clip_view_factory_win.h"

namespace stw {
namespace {

const char kRunningCopyName[] = "Local\\Varnholt.Stashwick";
// How long a later start waits for the running copy's window to show.
constexpr DWORD kHandOffTimeoutMs = 60000;

}  // namespace

CSDIDOCVIEWApp::CSDIDOCVIEWApp()
    : pending_document_(std::make_unique<CSTWDoc>()) {
  document_ = pending_document_.get();
}

std::optional<int> CSDIDOCVIEWApp::HandOffToRunningCopy() {
  running_copy_.emplace(kRunningCopyName);
  if (running_copy_->IsFirst()) return std::nullopt;
  const CommandLineInfo info = ParseCommandLine(CommandLineArguments());
  const std::string file = info.action == CommandLineInfo::Action::kFileOpen ? info.file : std::string();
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

  SetRegistryKey("Varnholt");
  m_pszProfileName = "VH";
  ExchangeSettings(true);

  LoadStdProfileSettings(16);

  AddDocTemplate(std::make_unique<SingleDocTemplate>(
      IDR_MAINFRAME, std::move(pending_document_), [this] { return std::make_unique<CMainFrame>(*this); },
      [this] { return MakeClipView(*this); }));
  const std::wstring journals = JournalFolder();
  journal_.emplace(GetDocument(), journals, MachineId(journals), [this](const std::string& question) {
    return ShowMessage(MainWindow(), question, MB_YESNO | MB_ICONQUESTION) == IDYES;
  });
  DocTemplate()->SetLifecycle(&*journal_);

  RegisterShellFileTypes();

  if (!ProcessShellCommand(ParseCommandLine(CommandLineArguments()))) return false;

  HWND main = MainWindow();
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  SetForegroundWindow(main);
  // Files dropped on the bars or the border open as collections; the clip
  // window takes the files dropped on itself.
  DragAcceptFiles(main, TRUE);
  return true;
}

int CSDIDOCVIEWApp::ExitInstance() {
  if (journal_) journal_->OnExit();
  ExchangeSettings(false);
  const int result = Application::ExitInstance();
  com_.reset();
  return result;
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
}

}  // namespace stw
