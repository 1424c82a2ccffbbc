#pragma once
// A window of the test that hosts the program's clipboard exchange as the
// clip window does: the exchange posts its snapshots to it and writes the
// clipboard with it, and it records what the capture asks of a view.

#include <windows.h>

#include <string>
#include <vector>

#include "clipboard/capture.h"
#include "clipboard/clipboard_exchange_win.h"
#include "framework/window_win.h"
#include "options/options.h"
#include "store/stw_doc.h"

namespace stw::test {

class ExchangeHost : public Window, private CaptureView {
 public:
  ExchangeHost();
  // Creates the window and starts the exchange's watcher. A popup: Wine
  // hides an unmanaged window at once, where a framed one waits for a
  // window manager.
  bool Open(WatcherCalls calls = {});

  CSTWDoc doc;
  Options options;
  ClipboardExchange exchange{options, *this};
  // Snapshots the watcher had taken when Start returned.
  std::size_t waiting_after_start = 0;
  std::vector<int> shown_lists;
  int main_window_shows = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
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
