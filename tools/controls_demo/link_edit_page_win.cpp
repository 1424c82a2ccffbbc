// CHyperEdit with links in several forms: found ones underlined in the link
// colour, non-links left plain, and a selection over part of a link showing
// the selection colours there.

#include <string>

#include "controls/hyper_edit_win.h"
#include "demo_page_win.h"
#include "framework/reflect_win.h"
#include "framework/window_win.h"

namespace stw::demo {
namespace {

const char kSample[] =
    "Links open with a click: http://example.invalid/page and MAILTO:someone@example.invalid\r\n"
    "\r\n"
    "A comma stays with its link: http://example.invalid/a, then text.\r\n"
    "Not links: xhttp://inside.invalid http:/one-slash mailto\r\n"
    "\r\n"
    "Selected in part: http://selected.invalid/over/here";

// The edit control's parent: passes EN_CHANGE back to the control.
class LinkEditHost : public Window {
 protected:
  // A message goes to ReflectToChild first; when that reports it as handled, its result is the
  // answer and the default processing is skipped.
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    LRESULT result = 0;
    if (ReflectToChild(message, wparam, lparam, &result)) return result;
    return DefaultProc(message, wparam, lparam);
  }
};

class LinkEditPage : public DemoPage {
 public:
  const char* Title() const override { return "CHyperEdit: links, selection over a link"; }
  bool Create(HWND parent, const RECT& area) override {
    WNDCLASSEXA window_class{};
    window_class.lpszClassName = "StwDemoLinkEditHost";
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The class has to be registered before a window of it can be created, and || keeps that
    // order. The host takes the page's area in the parent's coordinates, so the edit control
    // inside it starts at 0, 0.
    if (!Window::RegisterWindowClass(window_class) ||
        !host_.Create(0, "StwDemoLinkEditHost", "", WS_CHILD | WS_VISIBLE, area.left, area.top, width, height, parent,
                      nullptr)) {
      return false;
    }
    // ES_NOHIDESEL keeps the selection visible while the control lacks the focus; without it the
    // selection made below would not show until the user clicks into the text.
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", kSample,
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL |
                                    ES_AUTOVSCROLL,
                                0, 0, width, height, host_.hwnd(), reinterpret_cast<HMENU>(1015),
                                GetModuleHandleA(nullptr), nullptr);
    if (!edit) return false;
    // A stock font belongs to the system, so nothing here has to keep or delete it.
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // Bind attaches edit_ to a window that already exists, so it has to follow the creation.
    if (!edit_.Bind(edit)) return false;
    const std::string text = kSample;
    const auto selected = static_cast<WPARAM>(text.find("selected.invalid"));
    SendMessageA(edit, EM_SETSEL, selected - 4, selected + 8);
    return true;
  }

 private:
  LinkEditHost host_;
  // Declared after host_, so it is destroyed before the parent of its window.
  CHyperEdit edit_;
};

}  // namespace

std::unique_ptr<DemoPage> MakeLinkEditPage() { return std::make_unique<LinkEditPage>(); }

}  // namespace stw::demo
