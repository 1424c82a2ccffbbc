// Membership of the real clipboard-viewer chain: notices pass along it, it
// heals when a member leaves, and a member leaves when its window goes.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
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

}  // namespace
}  // namespace stw::test
