/*
 * Sets the order of the pages, which the demo window lays out row by row from the left.
 */
#include "demo_page_win.h"

namespace stw::demo {

std::vector<std::unique_ptr<DemoPage>> MakeDemoPages() {
  std::vector<std::unique_ptr<DemoPage>> pages;
  pages.push_back(MakeMarkupPage());
  pages.push_back(MakeTextListPage());
  pages.push_back(MakeCheckListPage());
  pages.push_back(MakeLinkEditPage());
  return pages;
}

}  // namespace stw::demo
