// The global hotkey's registration against Wine's real hotkey table: a key
// held elsewhere is refused and the previous key stays, a key given up is
// free again for any program.

#include <gtest/gtest.h>

#include "frame/global_hotkey_win.h"
#include "framework/window_win.h"

namespace stw {
namespace {

// Ctrl+Alt+<key> as the hotkey control gives it.
std::int32_t CtrlAlt(char key) { return (0x06 << 8) | key; }

// Whether another owner could take Ctrl+Alt+<key> now (given back at once).
bool IsFree(char key) {
  if (!RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT, static_cast<UINT>(key))) return false;
  UnregisterHotKey(nullptr, 77);
  return true;
}

struct TestWindow {
  TestWindow() : hwnd(CreateWindowExA(0, "STATIC", "hotkey owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
  ~TestWindow() { DestroyWindow(hwnd); }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND hwnd;
};

TEST(GlobalHotKey, HoldsOneKeyAndRefusesAKeyHeldElsewhere) {
  TestWindow first;
  TestWindow second;
  ASSERT_TRUE(first.hwnd && second.hwnd);
  GlobalHotKey hotkey;

  ASSERT_TRUE(hotkey.Set(first.hwnd, CtrlAlt('K')));
  EXPECT_EQ(hotkey.Value(), CtrlAlt('K'));
  EXPECT_FALSE(IsFree('K'));

  {
    GlobalHotKey other;
    EXPECT_FALSE(other.Set(second.hwnd, CtrlAlt('K'))) << "a key another window holds";
    EXPECT_EQ(other.Value(), 0);
    ASSERT_TRUE(other.Set(second.hwnd, CtrlAlt('M')));
    EXPECT_FALSE(IsFree('M'));
  }
  EXPECT_TRUE(IsFree('M')) << "given back when its holder goes";

  ASSERT_TRUE(hotkey.Set(first.hwnd, CtrlAlt('J')));
  EXPECT_TRUE(IsFree('K')) << "the replaced key is given back";
  EXPECT_FALSE(IsFree('J'));

  // Another program's key: refused, and the key held before stays held.
  ASSERT_TRUE(RegisterHotKey(nullptr, 78, MOD_CONTROL | MOD_ALT, 'L'));
  EXPECT_FALSE(hotkey.Set(first.hwnd, CtrlAlt('L')));
  UnregisterHotKey(nullptr, 78);
  EXPECT_EQ(hotkey.Value(), CtrlAlt('J'));
  EXPECT_FALSE(IsFree('J'));

  ASSERT_TRUE(hotkey.Set(first.hwnd, 0));
  EXPECT_EQ(hotkey.Value(), 0);
  EXPECT_TRUE(IsFree('J')) << "no hotkey holds nothing";
}

}  // namespace
}  // namespace stw
