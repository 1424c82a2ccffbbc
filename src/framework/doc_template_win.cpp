#include "framework/doc_template_win.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "framework/app_win.h"
#include "framework/document_files.h"
#include "framework/message_box_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

// Long enough for any path the dialogs return.
constexpr std::size_t kFileNameBuffer = 32768;

}  // namespace

SingleDocTemplate::SingleDocTemplate(UINT resource_id, std::unique_ptr<Document> document, FrameFactory make_frame,
                                     ViewFactory make_view)
    : resource_id_(resource_id),
      document_(std::move(document)),
      make_frame_(std::move(make_frame)),
      make_view_(std::move(make_view)),
      strings_(ParseDocTemplateString(ResourceString(resource_id))) {}

// Null until the frame exists, so an early message or dialog has no owner.
HWND SingleDocTemplate::OwnerWindow() const { return frame_ ? frame_->hwnd() : nullptr; }

bool SingleDocTemplate::CreateFrameAndView(Application& app) {
  app_ = &app;
  frame_ = make_frame_();
  if (!frame_ || !frame_->LoadFrame(resource_id_, app)) {
    frame_.reset();
    return false;
  }
  if (!app.m_pMainWnd) app.m_pMainWnd = frame_.get();
  view_ = make_view_();
  if (!view_ || !view_->CreateView(frame_->hwnd(), *document_)) {
    view_.reset();
    // Only the window goes here; the caller still compares frame_ with m_pMainWnd to clear that
    // pointer.
    frame_->Destroy();
    return false;
  }
  frame_->SetActiveView(view_.get());
  return true;
}

bool SingleDocTemplate::OpenDocumentFile(Application& app, const std::string* path) {
  const bool first = !frame_ || !frame_->hwnd();
  if (first) {
    if (!CreateFrameAndView(app)) {
      if (app.m_pMainWnd == frame_.get()) app.m_pMainWnd = nullptr;
      return false;
    }
  } else if (!SaveModified()) {
    return false;
  }

  bool opened = true;
  if (path) {
    // A frame made just now gets a fresh document under the file's, so that
    // an empty file (which reads nothing) still shows the two lists.
    if (first) document_->OnNewDocument();
    const std::optional<std::string> error =
        place_ && place_->Holds(*path) ? place_->Open(*document_, *path) : OpenDocumentFromFile(*document_, *path);
    if (error) {
      ShowMessage(OwnerWindow(), *error);
      opened = false;
    } else {
      app.RecentFiles().Add(document_->GetPathName());
    }
  } else {
    opened = document_->OnNewDocument();
  }

  if (!opened) {
    if (first) {
      frame_->Destroy();
      if (app.m_pMainWnd == frame_.get()) app.m_pMainWnd = nullptr;
    }
    return false;
  }
  view_->OnInitialUpdate();
  frame_->UpdateFrameTitle(document_->GetTitle());
  frame_->ActivateFrame();
  if (lifecycle_) {
    lifecycle_->OnDocumentStarted();
    frame_->UpdateFrameTitle(document_->GetTitle());
  }
  return true;
}

bool SingleDocTemplate::SaveModified() {
  // Must come before the IsModified test, so that a modified mark set by storing the edit still
  // counts.
  if (view_) view_->StorePendingEdit();
  if (!document_->IsModified()) return true;
  const std::string& name = document_->GetPathName().empty() ? document_->GetTitle() : document_->GetPathName();
  switch (ShowMessage(OwnerWindow(), "Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      // A failed save or a cancelled file dialog gives false here, so the caller does not discard
      // the changes.
      return DoFileSave();
    case IDNO:
      if (lifecycle_) lifecycle_->OnChangesDropped();
      return true;
    // Any answer but Yes and No counts as Cancel.
    default:
      return false;
  }
}

bool SingleDocTemplate::DoFileSave() {
  // Its changes are written down already.
  if (document_->IsKeptElsewhere()) return true;
  return DoSave(document_->GetPathName().empty());
}

bool SingleDocTemplate::DoSave(bool ask_for_name) {
  std::string path = document_->GetPathName();
  if (ask_for_name) {
    std::string initial = path.empty() || document_->IsKeptElsewhere() ? document_->GetTitle() : path;
    if (path.empty() && initial.find('.') == std::string::npos) initial += strings_.filter_ext;
    path = RunFileDialog(/*save=*/true, initial);
    if (path.empty()) return false;
  }
  if (std::optional<std::string> error = SaveDocumentToFile(*document_, path)) {
    ShowMessage(OwnerWindow(), *error);
    return false;
  }
  if (lifecycle_) lifecycle_->OnDocumentSaved();
  if (app_) app_->RecentFiles().Add(path);
  if (frame_) frame_->UpdateFrameTitle(document_->GetTitle());
  return true;
}

std::string SingleDocTemplate::PromptForOpenFileName() { return RunFileDialog(/*save=*/false, std::string()); }

std::string SingleDocTemplate::RunFileDialog(bool save, const std::string& initial) const {
  std::vector<wchar_t> buffer(kFileNameBuffer, L'\0');
  const std::wstring wide_initial = Widen(initial);
  wide_initial.copy(buffer.data(), std::min(wide_initial.size(), buffer.size() - 1));
  const std::wstring filter = Widen(FileDialogFilter(strings_, save ? std::string() : place_filter_));
  const std::wstring default_ext = strings_.filter_ext.empty() ? L"" : Widen(strings_.filter_ext.substr(1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = OwnerWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrDefExt = default_ext.empty() ? nullptr : default_ext.c_str();
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                 (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  return chosen ? Narrow(buffer.data()) : std::string();
}

}  // namespace stw
