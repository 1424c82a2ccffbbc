// Feeds arbitrary bytes to the collection reader. Whatever the bytes, the
// reader either fails and leaves the open collection as it was, or loads a
// collection that keeps the invariants and saves and reopens unchanged:
// every name, kind and item, wide ones (lone surrogates, NULs) and pictures
// included, every text's formats and every local-only mark the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/stw_doc.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameFormats(const stw::ItemFormats* a, const stw::ItemFormats* b) {
  return a == nullptr ? b == nullptr : b != nullptr && *a == *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stw::CSTWDoc doc;
  doc.OnNewDocument();
  doc.InsertAtTop(0, "kept", stw::kItemNotForCloud, {"<b>kept</b>", ""});
  doc.AddPictureList("Pictures");
  doc.InsertAtTop(2, "\x89PNG");
  const std::string before = doc.Serialize();
  try {
    doc.Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const stw::ArchiveError&) {
    Require(doc.Serialize() == before);
    return 0;
  }
  Require(doc.ListCount() >= 2 && doc.Kind(0) == stw::kTextList && doc.Kind(1) == stw::kFileList);
  for (int i = 0; i < doc.ListCount(); ++i) Require(doc.Kind(i) <= stw::kPictureList);
  for (const stw::ItemPosition& mark : doc.LocalOnlyItems()) Require(mark.item < doc.ItemCount(mark.list));
  const std::string saved = doc.Serialize();
  stw::CSTWDoc reopened;
  reopened.Deserialize(saved);
  Require(reopened.Serialize() == saved);
  Require(reopened.ListCount() == doc.ListCount());
  Require(reopened.LocalOnlyItems() == doc.LocalOnlyItems());
  for (int i = 0; i < doc.ListCount(); ++i) {
    Require(reopened.Name(i) == doc.Name(i) && reopened.Kind(i) == doc.Kind(i) && reopened.List(i) == doc.List(i));
    for (int k = 0; k < doc.ItemCount(i); ++k) {
      const stw::ItemFormats* formats = doc.Formats(i, k);
      Require(formats == nullptr || (doc.Kind(i) == stw::kTextList && !formats->empty()));
      Require(SameFormats(reopened.Formats(i, k), formats));
    }
  }
  return 0;
}
