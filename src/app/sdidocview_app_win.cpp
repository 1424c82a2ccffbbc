#include "app/sdidocview_app_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/pj_registry_win.h"
#include "frame/main_frame_win.h"
#include "framework/doc_template_win.h"
#include "framework/wide_text_win.h"
#include "res/resource.h"
#include "view/clip_view_factory_win.h"

namespace stw {

CSDIDOCVIEWApp::CSDIDOCVIEWApp()
    : pending_document_(std::make_unique<CSTWDoc>()) {
  document_ = pending_document_.get();
}

CSDIDOCVIEWApp& TheApp() { return *static_cast<CSDIDOCVIEWApp*>(Application::Current()); }

bool CSDIDOCVIEWApp::InitInstance() {
  // An empty removable drive in a file list or an Open dialog raises no
  // system box; the call fails and the program goes on.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  SetRegistryKey("Varnholt");
  m_pszProfileName = "VH";
  ExchangeSettings(true);

  LoadStdProfileSettings(16);

  AddDocTemplate(std::make_unique<SingleDocTemplate>(
      IDR_MAINFRAME, std::move(pending_document_), [this] { return std::make_unique<CMainFrame>(*this); },
      [this] { return MakeClipView(*this); }));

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
  ExchangeSettings(false);
  return Application::ExitInstance();
}

int CSDIDOCVIEWApp::ExchangeSettings(bool bRead) {
  CPJRegistry registry(this, bRead);
  ExchangeSettings(registry, *this);
  return 0;
}

void CSDIDOCVIEWApp::ExchangeSettings(CPJRegistry& registry, Options& options) {
  registry.SetSection("Settings");
  registry.Exchange("AskCopy", options.m_bAskCopy);
  registry.Exchange("AskPaste", options.m_bAskPaste);
  registry.Exchange("AutoActivate", options.m_bAutoActivate);
  registry.Exchange("AutoMove", options.m_bAutoMove);
}

}  // namespace stw
