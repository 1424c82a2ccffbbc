/*
 * Takes the shell's small-icon list handle once, at construction, and answers for a path its
 * change stamp and an index into that list. Both queries first ask whether the path lies on the
 * network, by its share form or its drive letter, and then keep off the disk.
 */
#include "view/system_image_list_win.h"

#include <shellapi.h>

#include <optional>

#include "view/path_place.h"

#include "base/wide_text_win.h"

namespace stw {

int CSystemImageList::s_nInstances = 0;

CSystemImageList g_SystemImageList;

CSystemImageList::CSystemImageList() {
  ++s_nInstances;
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  SHFILEINFOW info{};
  // With SHGFI_SYSICONINDEX the return value is the image list itself, so the icon index left in
  // info is ignored.
  list_ = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(temp, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

// The shared list stays with the system: it is only let go of.
CSystemImageList::~CSystemImageList() {
  list_ = nullptr;
  --s_nInstances;
}

namespace {

bool OnTheNetwork(const std::string& path) {
  if (IsNetworkSharePath(path)) return true;
  const std::optional<char> drive = DriveLetterOf(path);
  if (!drive) return false;
  // GetDriveTypeW wants a root with its trailing backslash, such as Z:\.
  const wchar_t root[] = {static_cast<wchar_t>(*drive), L':', L'\\', L'\0'};
  // Tells a mapped drive from the drive's entry alone, without the server.
  return GetDriveTypeW(root) == DRIVE_REMOTE;
}

}  // namespace

FileStamp ShellFileIcons::Stamp(const std::string& path) {
  if (OnTheNetwork(path)) return {};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return {};
  FileStamp stamp;
  stamp.exists = true;
  // Widening before the shift keeps the high half: high 1 and low 5 give 4294967301.
  stamp.write_time = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
  stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return stamp;
}

int ShellFileIcons::LookUpIcon(const std::string& path) {
  SHFILEINFOW info{};
  const bool remote = OnTheNetwork(path);
  // SHGFI_USEFILEATTRIBUTES answers from the name alone.
  const UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (remote ? SHGFI_USEFILEATTRIBUTES : 0);
  if (!SHGetFileInfoW(Widen(path).c_str(), remote ? FILE_ATTRIBUTE_NORMAL : 0, &info, sizeof info, flags)) return 0;
  return info.iIcon;
}

}  // namespace stw
