// The watcher thread of the program's clipboard exchange on Wine's real
// clipboard: notices through the clipboard format listener whatever other
// programs do in the old viewer chain, a Stop that cannot hang, errors that
// end as skipped copies, and a failed start that says why.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "clipboard/clipboard_reader_win.h"
#include "clipboard/held_clipboard.h"
#include "exchange_host_win.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"
#include "peer_process_win.h"

namespace stw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

void CopyText(HWND owner, const char* text) {
  ClipboardOpening opening(owner, 50);
  ASSERT_TRUE(opening.is_open());
  EmptyClipboard();
  const std::size_t size = std::strlen(text) + 1;
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  std::memcpy(GlobalLockGuard(block.get()).get(), text, size);
  ASSERT_TRUE(SetClipboardData(CF_TEXT, block.release()));
}

int ThreadsOfThisProcess() {
  UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  return count;
}

// Stops the exchange of `host` while its watcher is still busy with the one
// copy after its first reading; how long Stop took, printed.
DWORD TimedStop(ExchangeHost& host, const char* while_what) {
  Sleep(200);
  EXPECT_EQ(host.exchange.watcher().waiting(), 1u) << "the watcher is not held up";
  const DWORD start = GetTickCount();
  host.exchange.Stop();
  const DWORD took = GetTickCount() - start;
  std::printf("Stop took %lu ms while %s\n", static_cast<unsigned long>(took), while_what);
  EXPECT_FALSE(host.exchange.watching());
  return took;
}

// A member of the clipboard-viewer chain in this process that counts the
// notices it is passed.
class Viewer : public Window {
 public:
  bool Open() {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwTestViewer";
    if (!RegisterWindowClass(wc) ||
        !Create(0, "StwTestViewer", "viewer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
      return false;
    }
    next_ = SetClipboardViewer(hwnd());
    return true;
  }
  ~Viewer() override {
    if (hwnd()) ChangeClipboardChain(hwnd(), next_);
  }
  int notices = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_DRAWCLIPBOARD) {
      ++notices;
      if (next_) SendMessageW(next_, message, wparam, lparam);
      return 0;
    }
    if (message == WM_CHANGECBCHAIN) {
      if (reinterpret_cast<HWND>(wparam) == next_) next_ = reinterpret_cast<HWND>(lparam);
      return 0;
    }
    return DefaultProc(message, wparam, lparam);
  }

 private:
  HWND next_ = nullptr;
};

// Another program joins the old viewer chain after a viewer of ours and
// passes nothing on: that viewer hears of no copy, the exchange of every
// copy, once.
TEST(ListenerTest, CopiesAreTakenOnceWhileAnotherProgramInTheViewerChainSwallowsNotices) {
  Window copier;
  ASSERT_TRUE(OpenCopier(copier));
  ExchangeHost host;
  ASSERT_TRUE(host.Open());
  Viewer viewer;
  ASSERT_TRUE(viewer.Open());
  PumpFor(50);
  UniqueKernelHandle joined(CreateEventA(nullptr, TRUE, FALSE, "StwSwallowerJoined"));
  UniqueKernelHandle swallower = StartProcess(PeerPath() + " swallow StwSwallowerJoined");
  ASSERT_TRUE(swallower);
  ASSERT_EQ(WaitForSingleObject(joined.get(), 10000), WAIT_OBJECT_0);
  const int viewer_notices = viewer.notices;

  for (const char* text : {"one", "two", "three"}) {
    const int before = host.exchange.filed();
    CopyText(copier.hwnd(), text);
    ASSERT_TRUE(PumpUntil([&] { return host.exchange.filed() > before; })) << text;
  }
  PumpFor(300);
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("three", "two", "one"));
  EXPECT_EQ(viewer.notices, viewer_notices) << "the swallowing viewer passed notices on";

  PostMessageA(FindWindowA("StwSwallowingViewer", nullptr), WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(swallower.get(), 10000), WAIT_OBJECT_0);
}

// Both old ways of losing a copy at once: another program in the old viewer
// chain that passes nothing on, and a second process that keeps the
// clipboard open for 500 ms after its copy. Each copy is taken, once.
TEST(ListenerTest, APlainCopyAndOneHeldFor500MsAreTakenOnceWhileTheViewerChainIsSwallowed) {
  Window copier;
  ASSERT_TRUE(OpenCopier(copier));
  ExchangeHost host;
  ASSERT_TRUE(host.Open());
  PumpFor(50);
  UniqueKernelHandle joined(CreateEventA(nullptr, TRUE, FALSE, "StwSwallowerJoined"));
  UniqueKernelHandle swallower = StartProcess(PeerPath() + " swallow StwSwallowerJoined");
  ASSERT_TRUE(swallower);
  ASSERT_EQ(WaitForSingleObject(joined.get(), 10000), WAIT_OBJECT_0);

  int before = host.exchange.filed();
  CopyText(copier.hwnd(), "plain");
  ASSERT_TRUE(PumpUntil([&] { return host.exchange.filed() > before; }));
  UniqueKernelHandle held(CreateEventA(nullptr, TRUE, FALSE, "StwClipboardHeld"));
  before = host.exchange.filed();
  UniqueKernelHandle holder = StartProcess(PeerPath() + " hold held-500 500 StwClipboardHeld");
  ASSERT_TRUE(holder);
  ASSERT_EQ(WaitForSingleObject(held.get(), 10000), WAIT_OBJECT_0);
  ASSERT_TRUE(PumpUntil([&] { return host.exchange.filed() > before; }));
  EXPECT_EQ(WaitForSingleObject(holder.get(), 10000), WAIT_OBJECT_0);
  PumpFor(300);
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("held-500", "plain"));

  PostMessageA(FindWindowA("StwSwallowingViewer", nullptr), WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(swallower.get(), 10000), WAIT_OBJECT_0);
}

// Copies the clip window has not filed yet when it closes: the watcher's
// thread ends, its window goes and nothing is filed.
TEST(WatcherStopTest, ClosingWithSnapshotsWaitingEndsTheThread) {
  Window copier;
  ASSERT_TRUE(OpenCopier(copier));
  const int threads_before = ThreadsOfThisProcess();
  ExchangeHost host;
  ASSERT_TRUE(host.Open());
  EXPECT_EQ(ThreadsOfThisProcess(), threads_before + 1);
  const HWND watcher_window = host.exchange.watcher().window();
  ASSERT_TRUE(IsWindow(watcher_window));

  // Not pumping: the snapshots wait, the first reading's among them.
  for (const char* text : {"a", "b", "c"}) CopyText(copier.hwnd(), text);
  for (int waited = 0; host.exchange.watcher().waiting() < 4 && waited < 3000; waited += 10) Sleep(10);
  ASSERT_EQ(host.exchange.watcher().waiting(), 4u);

  host.Destroy();
  EXPECT_FALSE(host.exchange.watching());
  EXPECT_EQ(host.exchange.watcher().waiting(), 0u);
  EXPECT_EQ(host.exchange.watcher().abandoned(), 0);
  EXPECT_FALSE(IsWindow(watcher_window));
  EXPECT_EQ(ThreadsOfThisProcess(), threads_before);
  PumpFor(100);
  EXPECT_EQ(host.exchange.filed(), 0);
  EXPECT_EQ(host.doc.ItemCount(0), 0);
}

// A second process holds the clipboard after its copy while the watcher
// waits for it: Stop ends the wait at once.
TEST(WatcherStopTest, StopEndsTheWaitForAHeldClipboardAtOnce) {
  const int threads_before = ThreadsOfThisProcess();
  ExchangeHost host;
  ASSERT_TRUE(host.Open());
  UniqueKernelHandle held(CreateEventA(nullptr, TRUE, FALSE, "StwClipboardHeldAtStop"));
  UniqueKernelHandle holder = StartProcess(PeerPath() + " hold at-stop 6000 StwClipboardHeldAtStop");
  ASSERT_TRUE(holder);
  ASSERT_EQ(WaitForSingleObject(held.get(), 10000), WAIT_OBJECT_0);
  EXPECT_LT(TimedStop(host, "another program held the clipboard"), kHeldClipboardPatienceMs);
  EXPECT_EQ(host.exchange.watcher().abandoned(), 0);
  EXPECT_EQ(ThreadsOfThisProcess(), threads_before);
  TerminateProcess(holder.get(), 0);
  WaitForSingleObject(holder.get(), 5000);
}

// A second process owns the clipboard with text it renders only when asked,
// and hangs when asked. The watcher's read waits on it; Stop returns within
// its patience, leaves the thread behind, and the thread ends on its own
// once the hung program is gone, touching nothing of ours.
TEST(WatcherStopTest, StopReturnsWithinAFewSecondsWhileAnotherProgramHangsTheRead) {
  const int threads_before = ThreadsOfThisProcess();
  ExchangeHost host;
  ASSERT_TRUE(host.Open());
  UniqueKernelHandle asked(CreateEventA(nullptr, TRUE, FALSE, "StwRenderAsked"));
  UniqueKernelHandle owner = StartProcess(PeerPath() + " hang StwRenderAsked 60000");
  ASSERT_TRUE(owner);
  ASSERT_EQ(WaitForSingleObject(asked.get(), 10000), WAIT_OBJECT_0) << "nobody asked for the text";
  EXPECT_LE(TimedStop(host, "another program hung the read"), kWatcherStopPatienceMs + 1000);
  EXPECT_EQ(host.exchange.watcher().abandoned(), 1);

  // The window goes while the thread still hangs: nothing reaches it.
  const HWND host_window = host.hwnd();
  host.Destroy();
  EXPECT_FALSE(IsWindow(host_window));
  TerminateProcess(owner.get(), 0);
  WaitForSingleObject(owner.get(), 5000);
  EXPECT_TRUE(PumpUntil([&] { return ThreadsOfThisProcess() == threads_before; }, 15000))
      << "the abandoned thread did not end";
  EXPECT_EQ(host.exchange.filed(), 0);
}

// A read that fails with an error (here: out of memory on one text) skips
// that copy, counted, with no message; the copies after it are taken.
TEST(WatcherErrorTest, AnErrorWhileReadingSkipsThatCopyAlone) {
  Window copier;
  ASSERT_TRUE(OpenCopier(copier));
  ExchangeHost host;
  WatcherCalls calls;
  calls.read = [](HWND owner) {
    ClipboardSnapshot snapshot = TakeClipboardSnapshot(owner);
    if (snapshot.text == "too big") throw std::bad_alloc();
    return snapshot;
  };
  ASSERT_TRUE(host.Open(calls));
  PumpFor(50);
  CopyText(copier.hwnd(), "too big");
  PumpFor(300);
  EXPECT_EQ(host.exchange.watcher().skipped(), 1u);
  EXPECT_THAT(Items(host.doc, 0), IsEmpty());
  EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
  const int before = host.exchange.filed();
  CopyText(copier.hwnd(), "after");
  ASSERT_TRUE(PumpUntil([&] { return host.exchange.filed() > before; }));
  EXPECT_THAT(Items(host.doc, 0), ElementsAre("after"));
  EXPECT_EQ(host.exchange.watcher().skipped(), 1u);
}

BOOL WINAPI RefuseListener(HWND) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

TEST(WatcherStartTest, AFailedStartSaysWhyAndLeavesNoThread) {
  const int threads_before = ThreadsOfThisProcess();
  ExchangeHost host;
  WatcherCalls calls;
  calls.listen = &RefuseListener;
  EXPECT_FALSE(host.Open(calls));
  EXPECT_FALSE(host.exchange.watching());
  EXPECT_EQ(host.exchange.start_error(), "the system refused to report clipboard changes (error 5).");
  EXPECT_EQ(ThreadsOfThisProcess(), threads_before);
  // Nothing was read, nothing is posted.
  PumpFor(100);
  EXPECT_EQ(host.exchange.filed(), 0);

  // A later start with the system's listener works.
  EXPECT_TRUE(host.exchange.Start(host.hwnd(), WM_APP + 1));
  EXPECT_TRUE(host.exchange.start_error().empty());
  EXPECT_TRUE(host.exchange.watching());
}

}  // namespace
}  // namespace stw::test
