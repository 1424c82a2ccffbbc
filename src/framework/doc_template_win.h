#pragma once
// The single-document template: one document, one frame and one view,
// created on first use and reused for every File New and File Open.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/doc_template_string.h"
#include "framework/document.h"
#include "framework/document_lifecycle.h"
#include "framework/document_place.h"
#include "framework/frame_win.h"
#include "framework/view_win.h"

namespace stw {

class Application;

class SingleDocTemplate {
 public:
  using FrameFactory = std::function<std::unique_ptr<FrameWindow>()>;
  using ViewFactory = std::function<std::unique_ptr<View>()>;

  // `resource_id` names the frame's menu, accelerators and icon and the
  // template string.
  SingleDocTemplate(UINT resource_id, std::unique_ptr<Document> document, FrameFactory make_frame,
                    ViewFactory make_view);

  // A fresh document (no path) or the file at `path`, shown in the frame
  // (made on first use). On failure the error is shown and the document
  // stays as it was; a frame made for this call is destroyed again.
  bool OpenDocumentFile(Application& app, const std::string* path);

  // "Save changes to %1?": Yes saves, No goes on, Cancel stops. True when
  // the caller may discard the document.
  bool SaveModified();
  // File Save (Save As when the document has no file yet) and File Save As.
  bool DoFileSave();
  bool DoSave(bool ask_for_name);

  // Asks for a file to open; empty when cancelled.
  std::string PromptForOpenFileName();

  // Told of the document's start, saves and dropped changes (null: nobody).
  void SetLifecycle(DocumentLifecycle* lifecycle) { lifecycle_ = lifecycle; }
  // Asked first about every path to open (null: only files). `open_filter`
  // names what the Open dialog shows of such places beside the files:
  // "name", NUL, "pattern".
  void SetPlace(DocumentPlace* place, std::string open_filter) {
    place_ = place;
    place_filter_ = std::move(open_filter);
  }

  Document& GetDocument() const { return *document_; }
  FrameWindow* GetFrame() const { return frame_.get(); }
  View* GetView() const { return view_.get(); }
  const DocTemplateString& Strings() const { return strings_; }
  UINT ResourceId() const { return resource_id_; }

 private:
  bool CreateFrameAndView(Application& app);
  HWND OwnerWindow() const;
  // The common open or save dialog; empty when cancelled.
  std::string RunFileDialog(bool save, const std::string& initial) const;

  UINT resource_id_;
  std::unique_ptr<Document> document_;
  FrameFactory make_frame_;
  ViewFactory make_view_;
  DocTemplateString strings_;
  std::unique_ptr<FrameWindow> frame_;
  std::unique_ptr<View> view_;
  Application* app_ = nullptr;
  DocumentLifecycle* lifecycle_ = nullptr;
  DocumentPlace* place_ = nullptr;
  std::string place_filter_;
};

}  // namespace stw
