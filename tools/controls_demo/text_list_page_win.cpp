// The list control as the clip window uses it: style 6, plain-text items of
// measured height, one image for every item, the second item selected.

#include "controls/html_list_ctrl_win.h"
#include "controls/kept_list_items.h"
#include "demo_images_win.h"
#include "demo_page_win.h"

namespace stw::demo {
namespace {

const char* const kClips[] = {
    "Meeting moved to Thursday 10:30, room 4.12.",
    "https://example.org/docs/getting-started?lang=en",
    "SELECT name, count(*) FROM clips GROUP BY name ORDER BY 2 DESC;",
    "Dear Ms Laurent,\r\nthank you for your letter of 3 March. Please find the signed copy attached; "
    "the originals follow by post.",
    "git log --oneline --graph --decorate --all",
    "42",
    "The quick brown fox jumps over the lazy dog. Pack my box with five dozen liquor jugs.",
    "C:\\Users\\pat\\Documents\\Quarterly report (final) v3.xlsx",
};

class TextListPage : public DemoPage {
 public:
  const char* Title() const override { return "CHTMLListCtrl: text list, style 6"; }
  bool Create(HWND parent, const RECT& area) override {
    if (!list_.Create(parent, area, 32770, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP)) return false;
    list_.SetOwnerData(&items_, 0);
    list_.SetListStyle(HLS_GRIDLINES | HLS_IMAGES);
    images_ = MakeNoteImages();
    list_.SetImageList(images_.get());
    for (const char* clip : kClips) items_.Append(clip);
    list_.SetSelectedItem(1);
    return true;
  }

 private:
  UniqueImageList images_;
  CHTMLListCtrl list_;  // destroyed before the image it draws
  KeptListItems items_{list_};
};

}  // namespace

std::unique_ptr<DemoPage> MakeTextListPage() { return std::make_unique<TextListPage>(); }

}  // namespace stw::demo
