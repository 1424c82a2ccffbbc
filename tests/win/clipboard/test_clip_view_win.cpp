/*
 * Files clipboard snapshots in a collection of its own and pastes from it. The watcher signals the
 * window with kSnapshots and WindowProc then drains what waits, so nothing is filed until this
 * thread pumps messages. Capture and paste share the collection, the ignore flag and the change
 * record.
 */
#include "test_clip_view_win.h"

#include "clipboard/clipboard_snapshot.h"
#include "clipboard/clipboard_writer_win.h"
#include "clipboard/key_injector_win.h"
#include "clipboard/paste.h"

namespace stw::test {
namespace {

constexpr UINT kSnapshots = WM_APP + 1;

}  // namespace

TestClipView::TestClipView() { doc.OnNewDocument(); }

bool TestClipView::Open() {
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwTestClipView";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (!RegisterWindowClass(wc)) return false;
  if (!Create(0, "StwTestClipView", "Stashwick", WS_POPUP | WS_BORDER, 0, 0, 400, 300, nullptr, nullptr)) return false;
  const bool joined = watcher.Start(hwnd(), kSnapshots);
  // Read before messages are pumped, since filing takes the snapshots off the watcher.
  notices_during_join = watcher.waiting();
  return joined;
}

LRESULT TestClipView::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Armed at creation: the notice that registration brings is swallowed.
  if (message == WM_CREATE) m_bIgnoreNextChange = true;
  if (message == kSnapshots) {
    OnDrawClipboard();
    return 0;
  }
  // Stopped while the window still exists, as the watcher reports to it.
  if (message == WM_DESTROY) watcher.Stop();
  return DefaultProc(message, wparam, lparam);
}

void TestClipView::OnDrawClipboard() {
  for (ClipboardSnapshot& snapshot : watcher.TakeSnapshots()) {
    // Counts swallowed changes too: after the registration's notice and one copy it is 2, with one
    // item filed.
    ++notices;
    SnapshotReader reader(std::move(snapshot));
    CaptureClipboardChange({options, m_bIgnoreNextChange, changes, doc, reader, *this});
  }
}

void TestClipView::PasteSelectedItem(int selected) {
  WinClipboardWriter writer(hwnd());
  WinKeyInjector keys;
  // Qualified because the member hides the free function of the same name.
  stw::PasteSelectedItem({doc, m_bIgnoreNextChange, changes, options.m_hTargetWnd, writer, keys}, selected);
}

void TestClipView::PasteAll() {
  WinClipboardWriter writer(hwnd());
  WinKeyInjector keys;
  stw::PasteAll({doc, m_bIgnoreNextChange, changes, options.m_hTargetWnd, writer, keys});
}

void TestClipView::ShowList(int list) {
  doc.SelectList(list);
  shown_lists.push_back(list);
}

void TestClipView::ShowMainWindow() {
  ShowWindow(hwnd(), SW_SHOW);
  ++main_window_shows;
}

bool OpenCopier(Window& copier) {
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwTestCopier";
  return Window::RegisterWindowClass(wc) &&
         copier.Create(0, "StwTestCopier", "copier", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr);
}

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The
  // extra second lets the condition end the wait before the timeout.
  PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

std::vector<std::string> Items(const CSTWDoc& doc, int list) {
  return {doc.List(list).begin(), doc.List(list).end()};
}

}  // namespace stw::test
