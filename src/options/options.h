#pragma once
// The options and capture switches of the running program. Flags are 32-bit
// integers used as booleans: 0 is off, any other value is on, and a stored
// value other than 0 or 1 is written back unchanged unless it was flipped.

#include <cstdint>
#include <string>
#include <vector>

namespace stw {

struct Options {
  // Capture switches: off at every start, never stored.
  std::int32_t m_bStopAllCollects = 0;
  std::int32_t m_bStopFilesCollects = 0;
  std::int32_t m_bStopTextCollects = 0;
  std::int32_t m_bStopPicturesCollects = 0;
  // Options: read from the registry at start-up, written back at exit.
  std::int32_t m_bAskCopy = 0;
  std::int32_t m_bAskPaste = 0;
  std::int32_t m_bAutoActivate = 1;
  std::int32_t m_bAutoMove = 0;
  // The global hotkey as the hotkey control gives it; 0 (the default): none.
  std::int32_t m_nHotKey = 0;
  // Program file names whose copies are never captured; empty by default.
  std::vector<std::string> m_arrIgnoredPrograms;
  // The window pastes go to (an HWND): the last foreground window outside
  // the main window. Opaque here; null at start, never stored.
  void* m_hTargetWnd = nullptr;
};

// 0 becomes 1, anything else 0: a stored 5 gives 0 at the first flip.
inline void Flip(std::int32_t& flag) { flag = flag == 0 ? 1 : 0; }

}  // namespace stw
