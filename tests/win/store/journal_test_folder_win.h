/*
 * Gives each test an empty folder under the temp directory, named after the running test, and
 * removes it with its files afterwards. PathOf turns a bare name into the full path that Exists,
 * Read and Write expect. Reading tolerates other open handles on a file, while Write needs the
 * file to itself.
 */
#pragma once
// A fresh folder for one test's journals, on Wine's real file system.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/handles_win.h"

namespace stw::testing {

// A file's bytes, read the way another program would while it is open.
inline std::string ReadOpenFile(const std::wstring& path) {
  std::string bytes;
  // Without FILE_SHARE_WRITE this open would fail while a writer still holds the file.
  UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A file that cannot be opened reads as "", just like an empty one; use Exists to tell them
  // apart.
  if (!file) return bytes;
  char piece[65536];
  DWORD got = 0;
  while (ReadFile(file.get(), piece, sizeof piece, &got, nullptr) && got > 0) bytes.append(piece, got);
  return bytes;
}

class JournalFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = std::wstring(temp) + L"stw_journal_" + std::wstring(name.begin(), name.end());
    // A run that died before TearDown leaves its folder behind, and CreateDirectoryW fails on an
    // existing one.
    RemoveFolder();
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
  }
  void TearDown() override { RemoveFolder(); }

  std::wstring PathOf(const std::wstring& name) const { return folder_ + L"\\" + name; }

  std::vector<std::wstring> Entries() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    // Also the path taken when the folder does not exist yet, so RemoveFolder can run first in
    // SetUp.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }

  bool Exists(const std::wstring& path) const { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::string Read(const std::wstring& path) const { return ReadOpenFile(path); }

  void Write(const std::wstring& path, const std::string& bytes) const {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  // Expects plain files only: RemoveDirectoryW needs an empty folder, so the files go first.
  void RemoveFolder() const {
    for (const std::wstring& name : Entries()) DeleteFileW(PathOf(name).c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  std::wstring folder_;
};

}  // namespace stw::testing
