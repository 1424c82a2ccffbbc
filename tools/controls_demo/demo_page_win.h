#pragma once
// One page of the controls demo: a control shown with sample content in the
// area the demo window gives it. Each page lives in a file of its own and is
// listed in demo_pages_win.cpp.

#include <windows.h>

#include <memory>
#include <vector>

namespace stw::demo {

class DemoPage {
 public:
  virtual ~DemoPage() = default;
  virtual const char* Title() const = 0;
  // Creates the page's controls as children of `parent` inside `area`.
  virtual bool Create(HWND parent, const RECT& area) = 0;
};

// Every page, in the order shown.
std::vector<std::unique_ptr<DemoPage>> MakeDemoPages();

// The pages (one factory per page file).
std::unique_ptr<DemoPage> MakeMarkupPage();
std::unique_ptr<DemoPage> MakeTextListPage();
std::unique_ptr<DemoPage> MakeCheckListPage();
std::unique_ptr<DemoPage> MakeLinkEditPage();

}  // namespace stw::demo
