#pragma once
// One running copy of a program per user session. The first copy holds a
// named mutex for its whole life; a later start finds that copy's main
// window, hands it the file it was asked to open (or none) and ends.

#include <windows.h>

#include <optional>
#include <string>

#include "framework/handles_win.h"

namespace stw {

class RunningCopy {
 public:
  // `name`: the mutex's name; "Local\..." makes it one per user session.
  explicit RunningCopy(const std::string& name);
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  // True when this process holds the name: no other copy held it, or the
  // other copy has ended since (checked again at every call).
  bool IsFirst();

 private:
  UniqueKernelHandle mutex_;
  bool owned_ = false;
};

enum class HandOffResult {
  kHandedOff,    // the running copy took the file and comes to the front
  kBecameFirst,  // the other copy ended while we waited: run as the first
  kFailed,       // no window of the running copy answered in time
};

// A main window that waits hidden (in the notification area) says so: a
// later start then hands off to it as to a shown one.
void MarkReadyWhileHidden(HWND frame);
// Takes the mark off again, before the window goes.
void ForgetReadyWhileHidden(HWND frame);

// Waits until the running copy shows its main window (a visible top-level
// window of class `frame_class`, or one marked ready while hidden), lets it
// come to the front and sends it
// `file` ("" for none); a relative path is made absolute here, since the
// running copy has its own current folder.
HandOffResult HandOffToRunningCopy(RunningCopy& copy, const char* frame_class, const std::string& file,
                                   DWORD timeout_ms);

// The file a WM_COPYDATA message hands over ("" for none), or nothing when
// the message is not a hand-off.
std::optional<std::string> ReadHandOff(const COPYDATASTRUCT& data);

}  // namespace stw
