#pragma once
// The few calls of the system's file interface that file_io needs, one
// implementation per platform (file_handle_posix.cpp, file_handle_win.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stw::file_handle {

// A file open for reading; where the system allows, nobody may write it
// meanwhile.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return handle_ != kClosed; }
  std::uint64_t Size() const { return size_; }
  // Exactly `size` bytes, or false.
  bool Read(char* destination, std::size_t size);

 private:
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;  // a descriptor or a HANDLE
  std::uint64_t size_ = 0;
};

enum class Creation { kCreated, kExists, kFailed };

// A new file that no other file of that name existed before. While it is
// open, RemoveUnlessInUse leaves it alone, in this process and in others.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  Creation CreateNew(const std::string& path);
  bool Write(std::string_view bytes);
  // Flushes to the disk and closes.
  bool Finish();

 private:
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;
};

// Puts `from` in place of `to`, which may exist.
bool Replace(const std::string& from, const std::string& to);
void Remove(const std::string& path);
// Removes `path` unless an OutputFile still has it open; true when removed.
bool RemoveUnlessInUse(const std::string& path);
// For each file in the folder of `prefix` whose name starts with the last
// part of `prefix` (compared as the system compares names), the rest of its
// name: prefix + rest names the file.
std::vector<std::string> NameEndings(const std::string& prefix);
unsigned long ProcessId();

}  // namespace stw::file_handle
