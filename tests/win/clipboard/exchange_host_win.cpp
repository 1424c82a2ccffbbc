/*
 * Gives the clipboard exchange a window to work with: Open registers a class, creates the window
 * and starts the exchange on it, and the posted notices then return through WindowProc, which
 * files the snapshots into doc. A test must therefore run its message loop before it looks for a
 * copy. What the capture asks of the view is recorded, so that tests can count it.
 */
#include "exchange_host_win.h"

#include <utility>

namespace stw::test {
namespace {

constexpr UINT kSnapshots = WM_APP + 1;

}  // namespace

ExchangeHost::ExchangeHost() { doc.OnNewDocument(); }

bool ExchangeHost::Open(WatcherCalls calls) {
  WNDCLASSEXA wc{};
  wc.lpszClassName = "StwTestExchangeHost";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (!RegisterWindowClass(wc)) return false;
  if (!Create(0, "StwTestExchangeHost", "Stashwick", WS_POPUP | WS_BORDER, 0, 0, 400, 300, nullptr, nullptr)) {
    return false;
  }
  const bool started = exchange.Start(hwnd(), kSnapshots, std::move(calls));
  waiting_after_start = exchange.watcher().waiting();
  return started;
}

LRESULT ExchangeHost::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kSnapshots) {
    exchange.FileSnapshots(doc);
    return 0;
  }
  // The window handle is still valid during WM_DESTROY, so the exchange stops while it can use it.
  if (message == WM_DESTROY) exchange.Stop();
  return DefaultProc(message, wparam, lparam);
}

void ExchangeHost::ShowList(int list) {
  doc.SelectList(list);
  shown_lists.push_back(list);
}

void ExchangeHost::ShowMainWindow() {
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
  // The limit lies a second beyond the time asked for, so the condition ends the loop, not the
  // timeout.
  PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

std::vector<std::string> Items(const CSTWDoc& doc, int list) {
  return {doc.List(list).begin(), doc.List(list).end()};
}

}  // namespace stw::test
