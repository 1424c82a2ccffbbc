// The list control's other item kinds: mark-up items, shortened paths and a
// fixed-height item, with check boxes.

#include "controls/html_list_ctrl_win.h"
#include "controls/kept_list_items.h"
#include "demo_page_win.h"

namespace stw::demo {
namespace {

class CheckListPage : public DemoPage {
 public:
  const char* Title() const override { return "CHTMLListCtrl: check boxes, mark-up, paths"; }
  bool Create(HWND parent, const RECT& area) override {
    // A failed Create ends the page here with nothing appended, and DemoWindow::Open then gives up
    // on the whole window.
    if (!list_.Create(parent, area, 32771, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP)) return false;
    list_.SetOwnerData(&items_, 0);
    list_.SetListStyle(HLS_CHECKBOXES | HLS_GRIDLINES);
    items_.Append("<b>Mark-up item</b>: <i>italic</i>, <u>underlined</u>, <font color=#C00000>red</font>", 0,
                  HLK_HTML);
    items_.Append("C:\\Program Files\\Stashwick\\collections\\2024\\projects\\archive\\notes.swk", 0, HLK_PATH);
    items_.Append("Fixed height of 40 pixels, text from the top", 0, HLK_TEXT, 40);
    items_.Append("x<sup>2</sup> + y<sup>2</sup> = r<sup>2</sup><br>H<sub>2</sub>SO<sub>4</sub>", 0, HLK_HTML);
    items_.Append("Plain text item with a check box, wrapped over more than one line when narrow.", 0);
    // The checks are set after the appends, once the items are there. Counting from zero in append
    // order, 0 and 3 are the two HLK_HTML items.
    list_.SetItemCheck(0, TRUE);
    list_.SetItemCheck(3, TRUE);
    return true;
  }

 private:
  CHTMLListCtrl list_;
  // Declared after list_ because its initializer takes list_ by reference. Members are built in
  // declaration order and destroyed in reverse, so the list exists before its items and outlives
  // them.
  KeptListItems items_{list_};
};

}  // namespace

std::unique_ptr<DemoPage> MakeCheckListPage() { return std::make_unique<CheckListPage>(); }

}  // namespace stw::demo
