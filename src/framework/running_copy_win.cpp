#include "framework/running_copy_win.h"

#include "base/absolute_path_win.h"
#include "base/wide_text_win.h"

namespace stw {
namespace {

// Marks a WM_COPYDATA as a hand-off ("SWK1"), so that any other sender's data is ignored.
constexpr ULONG_PTR kHandOffMarker = 0x53574B31;
constexpr DWORD kPollMs = 100;

constexpr wchar_t kReadyWhileHidden[] = L"StwReadyWhileHidden";

HWND ReadyWindowOfClass(const char* frame_class) {
  const std::wstring class_name = Widen(frame_class);
  for (HWND window = FindWindowExW(nullptr, nullptr, class_name.c_str(), nullptr); window;
       window = FindWindowExW(nullptr, window, class_name.c_str(), nullptr)) {
    if (IsWindowVisible(window) || GetPropW(window, kReadyWhileHidden)) return window;
  }
  return nullptr;
}

bool SendHandOff(HWND window, const std::string& file) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  // A started program may take the foreground; the running copy may only
  // when the process in front lets it.
  AllowSetForegroundWindow(process_id);
  COPYDATASTRUCT data{};
  data.dwData = kHandOffMarker;
  data.cbData = static_cast<DWORD>(file.size());
  data.lpData = const_cast<char*>(file.data());
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 10000,
                             &answer) != 0 &&
         answer == TRUE;
}

}  // namespace

void MarkReadyWhileHidden(HWND frame) {
  // A property holding no handle: nothing to free when the window goes.
  SetPropW(frame, kReadyWhileHidden, reinterpret_cast<HANDLE>(1));
}

void ForgetReadyWhileHidden(HWND frame) { RemovePropW(frame, kReadyWhileHidden); }

RunningCopy::RunningCopy(const std::string& name) : mutex_(CreateMutexW(nullptr, TRUE, Widen(name).c_str())) {
  owned_ = mutex_ && GetLastError() != ERROR_ALREADY_EXISTS;
}

RunningCopy::~RunningCopy() {
  if (owned_) ReleaseMutex(mutex_.get());
}

bool RunningCopy::IsFirst() {
  if (!owned_ && mutex_) {
    const DWORD wait = WaitForSingleObject(mutex_.get(), 0);
    owned_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  // Without a mutex at all there is nothing to share: run alone.
  return owned_ || !mutex_;
}

HandOffResult HandOffToRunningCopy(RunningCopy& copy, const char* frame_class, const std::string& file,
                                   DWORD timeout_ms) {
  const std::string absolute = AbsolutePath(file);
  const DWORD start = GetTickCount();
  do {
    if (copy.IsFirst()) return HandOffResult::kBecameFirst;
    // The running copy may still be starting: its window shows once it is ready.
    if (HWND window = ReadyWindowOfClass(frame_class); window && SendHandOff(window, absolute)) {
      return HandOffResult::kHandedOff;
    }
    Sleep(kPollMs);
  } while (GetTickCount() - start < timeout_ms);
  return HandOffResult::kFailed;
}

std::optional<std::string> ReadHandOff(const COPYDATASTRUCT& data) {
  if (data.dwData != kHandOffMarker) return std::nullopt;
  if (data.cbData == 0 || !data.lpData) return std::string();
  return std::string(static_cast<const char*>(data.lpData), data.cbData);
}

}  // namespace stw
