#include "test_clip_view_win.h"

#include "clipboard/clipboard_reader_win.h"
#include "clipboard/clipboard_writer_win.h"
#include "clipboard/key_injector_win.h"
#include "clipboard/paste.h"

namespace stw::test {

TestClipView::TestClipView() { doc.OnNewDocument(); }

bool TestClipView::Open() {
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwTestClipView";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (!RegisterWindowClass(wc)) return false;
  if (!Create(0, "StwTestClipView", "Stashwick", WS_POPUP | WS_BORDER, 0, 0, 400, 300, nullptr, nullptr)) return false;
  const bool joined = chain.Join(hwnd(), [this] { OnDrawClipboard(); });
  notices_during_join = notices;
  return joined;
}

LRESULT TestClipView::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (chain.HandleMessage(message, wparam, lparam, &result)) return result;
  // Armed at creation: the notice that registration brings is swallowed.
  if (message == WM_CREATE) m_bIgnoreNextChange = true;
  return DefaultProc(message, wparam, lparam);
}

void TestClipView::OnDrawClipboard() {
  ++notices;
  WinClipboardReader reader(hwnd());
  CaptureClipboardChange({options, m_bIgnoreNextChange, changes, doc, reader, *this});
}

void TestClipView::PasteSelectedItem(int selected) {
  WinClipboardWriter writer(hwnd());
  WinKeyInjector keys;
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

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

std::vector<std::string> Items(const CSTWDoc& doc, int list) {
  return {doc.List(list).begin(), doc.List(list).end()};
}

}  // namespace stw::test
