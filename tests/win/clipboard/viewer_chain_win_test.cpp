// Membership of the real clipboard-viewer chain: notices pass along it, it
// heals when a member leaves, and a member leaves when its window goes; the
// clipboard watcher's thread is a member like any other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>
#include <memory>
#include <string>

#include "clipboard/clipboard_viewer_win.h"
#include "framework/handles_win.h"
#include "framework/window_win.h"
#include "test_clip_view_win.h"

namespace stw::test {
namespace {

class ChainMember : public Window {
 public:
  bool Open() {
    WNDCLASSEXA wc{};
    wc.lpszClassName = "StwTestChainMember";
    return RegisterWindowClass(wc) &&
           Create(0, "StwTestChainMember", "member", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr) &&
           chain.Join(hwnd(), [this] { ++notices; });
  }
  ClipboardViewerChain chain;
  int notices = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override {
    LRESULT result = 0;
    if (chain.HandleMessage(message, wparam, lparam, &result)) return result;
    return DefaultProc(message, wparam, lparam);
  }
};

void CopyText(HWND owner, const char* text) {
  ClipboardOpening opening(owner, 50);
  ASSERT_TRUE(opening.is_open());
  EmptyClipboard();
  const std::size_t size = std::strlen(text) + 1;
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  std::memcpy(GlobalLockGuard(block.get()).get(), text, size);
  ASSERT_TRUE(SetClipboardData(CF_TEXT, block.release()));
}

TEST(ViewerChainTest, NoticesPassAlongAndTheChainHealsWhenMembersLeave) {
  ChainMember first, second, third;
  ASSERT_TRUE(first.Open());
  EXPECT_EQ(first.notices, 1);  // the notice of its own registration
  ASSERT_TRUE(second.Open());
  ASSERT_TRUE(third.Open());
  PumpFor(50);
  // Each registration notice stays with the member that registered.
  EXPECT_EQ(first.notices, 1);
  EXPECT_EQ(second.notices, 1);
  EXPECT_EQ(GetClipboardViewer(), third.hwnd());

  CopyText(first.hwnd(), "one");
  ASSERT_TRUE(PumpUntil([&] { return first.notices == 2; }));
  EXPECT_EQ(second.notices, 2);
  EXPECT_EQ(third.notices, 2);

  // The middle member goes: the head learns its new next viewer.
  second.Destroy();
  EXPECT_FALSE(second.chain.joined());
  CopyText(first.hwnd(), "two");
  ASSERT_TRUE(PumpUntil([&] { return first.notices == 3; }));
  EXPECT_EQ(third.notices, 3);

  third.Destroy();
  EXPECT_EQ(GetClipboardViewer(), first.hwnd());
  CopyText(first.hwnd(), "three");
  ASSERT_TRUE(PumpUntil([&] { return first.notices == 4; }));
  first.Destroy();
  EXPECT_EQ(GetClipboardViewer(), nullptr);
}

// Where in the chain the member that leaves stands: the chain runs from the
// last member to join (the head) to the first. Only the member just before
// the one leaving can drop it, and it hears of the leave only when every
// member ahead of it passes WM_CHANGECBCHAIN on.
struct LeavingMember {
  const char* what;
  int position;  // 0: the head
};

void PrintTo(const LeavingMember& member, std::ostream* os) { *os << member.what; }

class ViewerChainLeaveTest : public ::testing::TestWithParam<LeavingMember> {};

TEST_P(ViewerChainLeaveTest, EveryMemberLeftHearsOfTheNextChangeOnce) {
  constexpr int kMembers = 4;
  ChainMember members[kMembers];  // members[0] joins first and ends the chain
  for (ChainMember& member : members) ASSERT_TRUE(member.Open());
  PumpFor(50);
  ASSERT_EQ(GetClipboardViewer(), members[kMembers - 1].hwnd());

  ChainMember& leaving = members[kMembers - 1 - GetParam().position];
  leaving.Destroy();
  EXPECT_FALSE(leaving.chain.joined());
  ChainMember& owner = &leaving == &members[0] ? members[1] : members[0];
  CopyText(owner.hwnd(), "after the leave");
  const auto heard_once = [&] {
    for (const ChainMember& member : members) {
      if (&member != &leaving && member.notices != 2) return false;
    }
    return true;
  };
  EXPECT_TRUE(PumpUntil(heard_once));
  PumpFor(50);
  for (int i = 0; i < kMembers; ++i) EXPECT_EQ(members[i].notices, &members[i] == &leaving ? 1 : 2) << "member " << i;

  for (ChainMember& member : members) member.Destroy();
  EXPECT_EQ(GetClipboardViewer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Position, ViewerChainLeaveTest,
                         ::testing::Values(LeavingMember{"head", 0}, LeavingMember{"second", 1},
                                           LeavingMember{"third", 2}, LeavingMember{"last", 3}),
                         [](const ::testing::TestParamInfo<LeavingMember>& param_info) {
                           return std::string(param_info.param.what);
                         });

// The watcher's thread stands between two members of this thread: it passes
// notices on to the one that joined before it, and as it leaves it tells the
// one that joined after it, which this thread answers while it waits for the
// watcher to end.
TEST(ViewerChainWatcherTest, PassesNoticesOnAndLeavesBetweenMembersOfTheClipWindowsThread) {
  ChainMember before;
  ASSERT_TRUE(before.Open());
  auto view = std::make_unique<TestClipView>();
  ASSERT_TRUE(view->Open());
  ChainMember after;
  ASSERT_TRUE(after.Open());
  PumpFor(50);
  ASSERT_EQ(GetClipboardViewer(), after.hwnd());

  CopyText(before.hwnd(), "one");
  ASSERT_TRUE(PumpUntil([&] { return before.notices == 2 && view->notices == 2; }));
  EXPECT_EQ(after.notices, 2);
  EXPECT_THAT(Items(view->doc, 0), ::testing::ElementsAre("one"));

  const HWND watcher_window = view->watcher.window();
  view.reset();
  EXPECT_FALSE(IsWindow(watcher_window));
  CopyText(before.hwnd(), "two");
  ASSERT_TRUE(PumpUntil([&] { return before.notices == 3; }));
  EXPECT_EQ(after.notices, 3);
  after.Destroy();
  before.Destroy();
  EXPECT_EQ(GetClipboardViewer(), nullptr);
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

// Copies the clip window has not filed yet when it closes: the watcher's
// thread ends, its window goes, the chain is left and nothing is filed.
TEST(ViewerChainWatcherTest, ClosingWithSnapshotsWaitingEndsTheThreadAndLeavesTheChain) {
  Window copier;
  ASSERT_TRUE(OpenCopier(copier));
  const int threads_before = ThreadsOfThisProcess();
  TestClipView view;
  ASSERT_TRUE(view.Open());
  EXPECT_EQ(ThreadsOfThisProcess(), threads_before + 1);
  const HWND watcher_window = view.watcher.window();
  ASSERT_EQ(GetClipboardViewer(), watcher_window);

  // Not pumping: the snapshots wait, the registration's among them.
  for (const char* text : {"a", "b", "c"}) CopyText(copier.hwnd(), text);
  for (int waited = 0; view.watcher.waiting() < 4 && waited < 3000; waited += 10) Sleep(10);
  ASSERT_EQ(view.watcher.waiting(), 4u);

  view.Destroy();
  EXPECT_FALSE(view.watcher.running());
  EXPECT_EQ(view.watcher.waiting(), 0u);
  EXPECT_FALSE(IsWindow(watcher_window));
  EXPECT_EQ(GetClipboardViewer(), nullptr);
  EXPECT_EQ(ThreadsOfThisProcess(), threads_before);
  PumpFor(100);
  EXPECT_EQ(view.notices, 0);
  EXPECT_EQ(view.doc.ItemCount(0), 0);
}

}  // namespace
}  // namespace stw::test
