#pragma once
// Builds file images byte by byte and compares whole collections.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "store/stw_doc.h"

namespace stw::testing {

inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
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
