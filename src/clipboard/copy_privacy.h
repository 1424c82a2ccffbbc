#pragma once
// Whether a copy may be captured: the marks password managers and other
// programs put on a private copy, and the programs the user told us to
// ignore. Decided from the formats' names and the copying program's file
// name alone, before any of the copy's data is read.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

enum class CopyPrivacy : std::uint8_t {
  kShared,     // captured as any copy
  kLocalOnly,  // captured, but must never leave this computer
  kPrivate,    // never read, shown, stored or counted
};

// The formats that announce a private copy.
inline constexpr const char kViewerIgnoreFormat[] = "Clipboard Viewer Ignore";
inline constexpr const char kExcludeFromMonitorsFormat[] = "ExcludeClipboardContentFromMonitorProcessing";
inline constexpr const char kHistoryFormat[] = "CanIncludeInClipboardHistory";
inline constexpr const char kCloudFormat[] = "CanUploadToCloudClipboard";

// What a copy says about itself and who made it.
struct CopyMarks {
  // Present with any content, they make the copy private.
  bool viewer_ignore = false;
  bool excluded_from_monitors = false;
  // The DWORDs of the two history formats, when present and 4 bytes or more.
  std::optional<std::uint32_t> history;
  std::optional<std::uint32_t> cloud;
  // The copying program's executable (a full path or a file name); "" when unknown.
  std::string program;
};

CopyPrivacy DecideCopyPrivacy(const CopyMarks& marks, const std::vector<std::string>& ignored_programs);

// The file name of a program path ("C:\\Apps\\KeePass.exe" -> "KeePass.exe").
std::string_view ProgramFileName(std::string_view path);

// Program names compare by file name, ignoring ASCII case, as Windows does
// for the names users type.
bool SameProgram(std::string_view a, std::string_view b);

// The list the user edits, one name a line: blanks trimmed, empty lines,
// folders and repeats dropped, the first spelling kept.
std::vector<std::string> ParseProgramList(std::string_view text);

// The ignored programs, shared between the window that edits them and the
// thread that reads the clipboard.
class IgnoredPrograms {
 public:
  void Set(std::vector<std::string> names);
  std::vector<std::string> Get() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
};

// The process's one list, read by every clipboard watcher.
IgnoredPrograms& TheIgnoredPrograms();

}  // namespace stw
