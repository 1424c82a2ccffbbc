/*
 * Gathers from the system clipboard the marks and the program name that decide whether a copy may
 * be read, and stores the verdict in the snapshot. The listing and the DWORD reads need the
 * clipboard held open by the caller; without that, only the presence of two marks can be asked
 * for.
 */
#include "clipboard/copy_privacy_win.h"

#include <cstring>

#include "base/wide_text_win.h"
#include "framework/handles_win.h"

namespace stw {
namespace {

// A DWORD mark's value; empty when the block is missing or too small.
std::optional<std::uint32_t> ReadDword(UINT format) {
  // The handle remains the clipboard's: it is locked for the read and not freed here.
  HANDLE data = GetClipboardData(format);
  if (!data) return std::nullopt;
  GlobalLockGuard lock(data);
  if (!lock.get() || lock.size() < sizeof(std::uint32_t)) return std::nullopt;
  std::uint32_t value = 0;
  std::memcpy(&value, lock.get(), sizeof value);
  return value;
}

std::string FormatName(UINT format) {
  char name[128] = {};
  const int length = GetClipboardFormatNameA(format, name, sizeof name);
  return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

void Note(CopyMarks& marks, UINT format, const std::string& name) {
  if (name == kViewerIgnoreFormat) marks.viewer_ignore = true;
  if (name == kExcludeFromMonitorsFormat) marks.excluded_from_monitors = true;
  if (name == kHistoryFormat) marks.history = ReadDword(format);
  if (name == kCloudFormat) marks.cloud = ReadDword(format);
}

}  // namespace

CopyMarks ReadCopyMarks(bool clipboard_open, bool with_program) {
  CopyMarks marks;
  if (clipboard_open) {
    // Registered formats are numbered from 0xC000; the standard ones carry no marks.
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
      if (format >= 0xC000) Note(marks, format, FormatName(format));
    }
  } else {
    // Registering a name that exists already returns its existing number, so this asks about the
    // same format the copying program used. History and cloud stay empty here and therefore refuse
    // nothing.
    marks.viewer_ignore = IsClipboardFormatAvailable(RegisterClipboardFormatA(kViewerIgnoreFormat)) != FALSE;
    marks.excluded_from_monitors =
        IsClipboardFormatAvailable(RegisterClipboardFormatA(kExcludeFromMonitorsFormat)) != FALSE;
  }
  if (with_program) marks.program = ProgramOfCopy();
  return marks;
}

std::string ProgramOfCopy() {
  HWND owner = GetClipboardOwner();
  return ProgramOfWindow(owner ? owner : GetForegroundWindow());
}

std::string ProgramOfWindow(HWND window) {
  DWORD process_id = 0;
  if (!window || !GetWindowThreadProcessId(window, &process_id)) return {};
  UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!process) return {};
  wchar_t path[MAX_PATH * 4] = {};
  // Goes in as the buffer's capacity in characters and comes back as the path's length without its
  // NUL.
  DWORD size = static_cast<DWORD>(std::size(path));
  if (!QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
  return Narrow(std::wstring_view(path, size));
}

bool SkipPrivateCopy(ClipboardSnapshot& snapshot) {
  // One copy of the list serves both the choice to look up the program and the decision, so a
  // change made meanwhile cannot split them.
  const std::vector<std::string> ignored = TheIgnoredPrograms().Get();
  snapshot.privacy = DecideCopyPrivacy(ReadCopyMarks(snapshot.read, !ignored.empty()), ignored);
  return snapshot.privacy == CopyPrivacy::kPrivate;
}

}  // namespace stw
