#pragma once
// Builds file images byte by byte and compares whole collections.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "store/crc32c.h"
#include "store/stw_doc.h"

namespace stw::testing {

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

inline std::string LittleEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  return out;
}
inline std::string U32(std::uint32_t value) { return LittleEndian(value, 4); }

// What follows the last list: the extension's magic and version, then
// sections of a tag, the content's length, the content and the CRC-32C of
// all three, the last one an empty "END ".
inline const std::string kExtensionStart = std::string("STWKEXT\x1a", 8) + U32(1);
inline std::string Section(std::string_view tag, std::string_view content) {
  std::string section = std::string(tag) + LittleEndian(content.size(), 8) + std::string(content);
  return section + U32(Crc32c(section));
}
inline const std::string kExtensionEnd = Section("END ", "");
inline std::string Extension(const std::string& sections) { return kExtensionStart + sections + kExtensionEnd; }
// A byte string of the extension: its 32-bit length and its bytes.
inline std::string Blob(std::string_view bytes) {
  return U32(static_cast<std::uint32_t>(bytes.size())) + std::string(bytes);
}

// One list as seen from outside: kind, name and items.
struct ListContents {
  int kind;
  std::string name;
  std::vector<std::string> items;
  bool operator==(const ListContents&) const = default;
};

inline void PrintTo(const ListContents& list, std::ostream* os) {
  *os << "{kind " << list.kind << ", \"" << list.name << "\", " << list.items.size() << " items}";
}

inline std::vector<ListContents> Contents(const CSTWDoc& doc) {
  std::vector<ListContents> lists;
  for (int i = 0; i < doc.ListCount(); ++i) {
    const ClipList& items = doc.List(i);
    lists.push_back({doc.Kind(i), doc.Name(i), {items.begin(), items.end()}});
  }
  return lists;
}

inline CSTWDoc FreshDoc() {
  CSTWDoc doc;
  doc.OnNewDocument();
  return doc;
}

// Test names of a table of examples, from each example's `what`.
template <class Example>
std::string ExampleName(const ::testing::TestParamInfo<Example>& param) {
  std::string name;
  for (char c : std::string(param.param.what)) name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return name;
}

}  // namespace stw::testing
