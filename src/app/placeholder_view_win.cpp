// The frame's pane until the clip window takes its place: it names the
// lists of the collection and their sizes, and handles no command.

#include <memory>
#include <string>

#include "app/clip_view_factory_win.h"
#include "framework/handles_win.h"
#include "store/stw_doc.h"

namespace stw {
namespace {

// Draws straight from the document at each WM_PAINT and keeps no text of its own, so a changed
// list shows only once the window is invalidated again.
class PlaceholderView : public View {
 public:
  bool CreateView(HWND frame, Document& document) override {
    // Null when the document is of another type; the paint loop tests for this and then draws no
    // lines.
    document_ = dynamic_cast<CSTWDoc*>(&document);
    WNDCLASSEXA window_class{};
    window_class.lpszClassName = "StashwickPlaceholderView";
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    // The class has to be registered before Create can find it by name. The window starts with
    // zero size, so nothing shows until it is resized.
    return RegisterWindowClass(window_class) &&
           Create(WS_EX_CLIENTEDGE, window_class.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame,
                  nullptr);
  }

  void OnInitialUpdate() override { InvalidateRect(hwnd(), nullptr, TRUE); }

  bool OnCommand(unsigned) override { return false; }
  bool OnCommandState(unsigned, CommandState&) override { return false; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message != WM_PAINT) return DefaultProc(message, wparam, lparam);
    PaintScope paint(hwnd());
    // Declared after paint, so it is destroyed first, while the device context is still held.
    SavedDC saved(paint.get());
    SelectObject(paint.get(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(paint.get(), TRANSPARENT);
    int y = 8;
    // The lines for the first three lists start at y = 8, 26 and 44.
    for (int list = 0; document_ && list < document_->ListCount(); ++list) {
      const std::string line = document_->Name(list) + ": " + std::to_string(document_->ItemCount(list)) + " items";
      TextOutA(paint.get(), 8, y, line.c_str(), static_cast<int>(line.size()));
      y += 18;
    }
    return 0;
  }

 private:
  CSTWDoc* document_ = nullptr;
};

}  // namespace

std::unique_ptr<View> MakeClipView() { return std::make_unique<PlaceholderView>(); }

}  // namespace stw
