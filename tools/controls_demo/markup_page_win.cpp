// DrawMarkupText on samples of every tag, each measured with DT_CALCRECT
// first and framed, so that the measured and the drawn extent can be compared.

#include <cstring>

#include "controls/draw_markup_text_win.h"
#include "demo_page_win.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"

namespace stw::demo {
namespace {

// Five samples from six literals: the two in the middle without a comma between them join into one
// string.
const char* const kSamples[] = {
    "<b>Bold</b>, <i>italic</i>, <u>underlined words</u> and <strong>strong</strong> <em>emphasis</em>.",
    "H<sub>2</sub>O and E = mc<sup>2</sup>; <font color=\"#C00000\">red</font>, "
    "<font color=#0060C0>blue <b>and bold</b></font>, back to black.",
    "First line<br>second line<p>A new paragraph after half a line more.",
    "Unknown <tags> stay as text, unknown </closing> ones vanish; & and > are literal.",
    "A long sentence of ordinary words wraps at the spaces between them when it reaches the right edge.",
};

class MarkupView : public Window {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message != WM_PAINT) return DefaultProc(message, wparam, lparam);
    PaintScope paint(hwnd());
    RECT client{};
    GetClientRect(hwnd(), &client);
    // The window class is registered without a background brush, so the view has to clear its own
    // client area before drawing.
    FillRect(paint.get(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    LOGFONTA logfont{};
    // A negative height asks for the height of the characters, a positive one for the whole line
    // cell.
    logfont.lfHeight = -11;
    logfont.lfWeight = FW_NORMAL;
    std::strcpy(logfont.lfFaceName, "Tahoma");
    UniqueFont font(CreateFontIndirectA(&logfont));
    // Declared after font and therefore released first, so the font is out of the device context
    // before it is deleted.
    SelectedObject selected(paint.get(), font.get());
    SetBkMode(paint.get(), TRANSPARENT);
    int top = 6;
    for (const char* sample : kSamples) {
      // Starts with no height; the measuring call supplies the bottom edge, while left and right
      // give the width to wrap in.
      RECT measured{8, top, client.right - 8, top};
      DrawMarkupText(paint.get(), sample, -1, &measured, DT_CALCRECT | DT_WORDBREAK);
      // FrameRect draws its one-pixel line inside the rectangle it is given, so the extra 2 and 1
      // pixels keep the line off the measured area.
      RECT frame{measured.left - 2, measured.top - 1, measured.right + 2, measured.bottom + 1};
      FrameRect(paint.get(), &frame, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
      // Uses the full width again, not measured.right, so that the text is wrapped to the same
      // width as when it was measured.
      RECT area{8, top, client.right - 8, measured.bottom};
      DrawMarkupText(paint.get(), sample, -1, &area, DT_WORDBREAK);
      // Each sample starts below the measured end of the one before: a first sample of height 13
      // ends at 19 and puts the next at 29.
      top = measured.bottom + 10;
    }
    return 0;
  }
};

class MarkupPage : public DemoPage {
 public:
  const char* Title() const override { return "DrawMarkupText: tags, colours, wrapping"; }
  bool Create(HWND parent, const RECT& area) override {
    WNDCLASSEXA window_class{};
    window_class.lpszClassName = "StwDemoMarkupView";
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // && stops at a failed registration, so the view is created only from a registered class.
    return Window::RegisterWindowClass(window_class) &&
           view_.Create(WS_EX_CLIENTEDGE, "StwDemoMarkupView", "", WS_CHILD | WS_VISIBLE, area.left, area.top,
                        area.right - area.left, area.bottom - area.top, parent, nullptr);
  }

 private:
  MarkupView view_;
};

}  // namespace

std::unique_ptr<DemoPage> MakeMarkupPage() { return std::make_unique<MarkupPage>(); }

}  // namespace stw::demo
