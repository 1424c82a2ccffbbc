#pragma once
// The names in a test's scratch folder, and removing it with everything in it.

#include <windows.h>

#include <string>
#include <vector>

#include "framework/handles_win.h"

namespace stw::test {

inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  UniqueFileSearch search(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!search) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search.get(), &found));
  return names;
}

inline void RemoveFolder(const std::string& folder) {
  for (const std::string& name : FolderEntries(folder)) DeleteFileA((folder + "\\" + name).c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace stw::test
