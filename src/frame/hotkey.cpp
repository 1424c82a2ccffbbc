/*
 * Splits a stored hotkey value into its virtual key and RegisterHotKey's modifier flags, moving
 * each modifier bit from the control's position to the system's.
 */
#include "frame/hotkey.h"

namespace stw {
namespace {

// The hotkey control's modifier bits and RegisterHotKey's differ in order.
constexpr unsigned kControlShift = 0x01;
constexpr unsigned kControlControl = 0x02;
constexpr unsigned kControlAlt = 0x04;
constexpr unsigned kModAlt = 0x0001;
constexpr unsigned kModControl = 0x0002;
constexpr unsigned kModShift = 0x0004;

}  // namespace

HotKeyRegistration HotKeyFromControlValue(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  HotKeyRegistration registration;
  registration.virtual_key = bits & 0xFFu;
  if (registration.virtual_key == 0) return {};
  // Ctrl+Shift+V is stored as 0x0356: key 0x56 and flags 0x03, which become kModShift |
  // kModControl, 0x0006. Flag bits other than these three are dropped.
  const unsigned flags = (bits >> 8) & 0xFFu;
  if (flags & kControlShift) registration.modifiers |= kModShift;
  if (flags & kControlControl) registration.modifiers |= kModControl;
  if (flags & kControlAlt) registration.modifiers |= kModAlt;
  return registration;
}

}  // namespace stw
