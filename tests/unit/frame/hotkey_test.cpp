#include "frame/hotkey.h"

#include <gtest/gtest.h>

namespace stw {
namespace {

struct HotKeyCase {
  std::int32_t value;
  unsigned modifiers;
  unsigned virtual_key;
};

TEST(HotKeyFromControlValue, TurnsTheControlsFlagsIntoRegistrationModifiers) {
  // Control flags: 1 Shift, 2 Ctrl, 4 Alt, 8 extended key; modifiers: 1 Alt, 2 Ctrl, 4 Shift.
  const HotKeyCase cases[] = {
      {0, 0, 0},                        // no hotkey
      {0x0200, 0, 0},                   // modifiers alone name no key
      {0x4B, 0, 0x4B},                  // K
      {0x014B, 0x4, 0x4B},              // Shift+K
      {0x024B, 0x2, 0x4B},              // Ctrl+K
      {0x044B, 0x1, 0x4B},              // Alt+K
      {0x0675, 0x3, 0x75},              // Ctrl+Alt+F6
      {0x0770, 0x7, 0x70},              // Ctrl+Alt+Shift+F1
      {0x0A21, 0x2, 0x21},              // Ctrl+Page Up (extended)
      {0x7FFF064B, 0x3, 0x4B},          // high bits of a stored value are ignored
  };
  for (const HotKeyCase& c : cases) {
    const HotKeyRegistration registration = HotKeyFromControlValue(c.value);
    EXPECT_EQ(registration.modifiers, c.modifiers) << std::hex << c.value;
    EXPECT_EQ(registration.virtual_key, c.virtual_key) << std::hex << c.value;
  }
}

}  // namespace
}  // namespace stw
