#pragma once
// Stands in for the clip window: a top-level window whose clipboard watcher
// joins the viewer chain, that captures into its own collection and pastes
// from it, wired as the clip window is.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "options/options.h"
#include "clipboard/capture.h"
#include "clipboard/clipboard_watcher_win.h"
#include "framework/window_win.h"
#include "store/stw_doc.h"

namespace stw::test {

class TestClipView : public Window, private CaptureView {
 public:
  TestClipView();
  // Creates the window and starts its watcher, which joins the chain. A
  // popup: Wine hides an unmanaged window at once, where a framed one waits
  // for a window manager.
  bool Open();

  void PasteSelectedItem(int selected);
  void PasteAll();

  CSTWDoc doc;
  Options options;
  bool m_bIgnoreNextChange = false;
  ClipboardChanges changes;
  ClipboardWatcher watcher;
  // Clipboard changes filed, one per notice the watcher had.
  int notices = 0;
  // Snapshots the watcher took while it joined the chain.
  std::size_t notices_during_join = 0;
  std::vector<int> shown_lists;
  int main_window_shows = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void OnDrawClipboard();
  void ShowList(int list) override;
  void ShowMainWindow() override;
};

// Creates `copier`, a plain hidden window of this thread that copies as
// another application would.
bool OpenCopier(Window& copier);

// Runs the message loop until `done` holds or `timeout_ms` passes.
template <class Done>
bool PumpUntil(Done done, DWORD timeout_ms = 3000) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (GetTickCount() - start > timeout_ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Runs the message loop for `ms`: time for a notice that should not come.
void PumpFor(DWORD ms);

// The items of a list, top first.
std::vector<std::string> Items(const CSTWDoc& doc, int list);

}  // namespace stw::test
