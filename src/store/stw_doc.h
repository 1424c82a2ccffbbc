#pragma once
// The collection: named lists of texts, of file paths and of pictures, one
// of them current. Items and names are strings of any length, empty ones
// included; a picture item is the bytes of a PNG image.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/document.h"
#include "store/change_recorder.h"
#include "store/clip_list.h"
#include "store/collection_change.h"
#include "store/item_formats.h"
#include "store/item_id.h"

namespace stw {

// The kind of a list, one byte in the file.
enum ClipKind : std::uint8_t { kTextList = 0, kFileList = 1, kPictureList = 2 };

class CSTWDoc : public Document {
 public:
  CSTWDoc() = default;

  // Two empty lists, "Texts Clipboard" (text) and "Files Clipboard" (files),
  // list 0 current, not modified.
  bool OnNewDocument() override;

  // Streamed, so that a large collection never sits in memory twice.
  FileStatus ReadFromFile(const std::string& path) override;
  FileStatus WriteToFile(const std::string& path) const override;

  // The whole file image, and reading one; a damaged image throws
  // ArchiveError and leaves the collection as it was.
  std::string Serialize() const;
  void Deserialize(std::string_view image);

  // Append an empty list of that kind at the end; the current list stays.
  void AddTextList(const std::string& name);
  void AddFileList(const std::string& name);
  void AddPictureList(const std::string& name);
  // The list a captured picture goes to: the current list if it holds
  // pictures, else the first that does, else a new "Pictures Clipboard"
  // added at the end. The current list stays.
  int PictureListForCapture();

  // Reads. Every index is checked: one outside the arrays throws
  // InvalidArgumentError.
  int ListCount() const { return static_cast<int>(m_arrLists.size()); }
  const ClipList& List(int list) const;
  std::uint8_t Kind(int list) const;
  const std::string& Name(int list) const;
  const std::string& Item(int list, int item) const;
  int ItemCount(int list) const { return static_cast<int>(List(list).size()); }
  int Current() const { return m_nCurrent; }
  // The identity of a list; the index of the list with that identity, or -1.
  ItemId ListId(int list) const;
  int FindList(ItemId id) const;

  // Changes. Each one marks the collection modified, so that no change is
  // lost silently at exit or on New and Open, and is told to the recorder
  // before the observer. New items and lists get the next identity of the
  // identity source. Formats are kept only with an item of a text list.
  void InsertAtTop(int list, std::string item, std::uint8_t flags = kItemFlagsNone, ItemFormats formats = {});
  void Append(int list, std::string item, std::uint8_t flags = kItemFlagsNone, ItemFormats formats = {});
  void RemoveItem(int list, int item);
  void ClearList(int list);
  void ClearAllLists();
  // Exchanges items a and b of the list.
  void SwapItems(int list, int a, int b);
  // An edit: the item becomes plain text and loses its formats. A picture
  // cannot be edited: a picture list throws InvalidArgumentError.
  void ReplaceItem(int list, int item, std::string text);
  void RenameList(int list, std::string name);

  // Makes a list current; not a change of the collection's contents.
  void SelectList(int list);

  // Items whose copy was marked as never to leave this computer: the mark
  // follows the item through every change, is saved with the collection and
  // goes back on the clipboard with the item.
  void MarkLocalOnly(int list, int item);
  bool IsLocalOnly(int list, int item) const;
  // The marked items: in the order they were marked, or in list and item
  // order after a file was read.
  const std::vector<ItemPosition>& LocalOnlyItems() const { return m_arrLocalOnly; }

  // The formats a text item was copied with; nullptr for plain text and for
  // an item that is no text. Valid until the next change.
  const ItemFormats* Formats(int list, int item) const;

  // The one observer told of every change after it is made (null: none).
  void SetObserver(CollectionObserver* observer) { m_pObserver = observer; }
  CollectionObserver* Observer() const { return m_pObserver; }
  // The one recorder told of every change before the observer (null: none).
  void SetRecorder(ChangeRecorder* recorder) { m_pRecorder = recorder; }
  ChangeRecorder* Recorder() const { return m_pRecorder; }

  // This computer's identities (the machine and where its counter starts).
  void SetIdSource(ItemIdSource source) { m_idSource = source; }
  ItemIdSource& IdSource() { return m_idSource; }
  // Numbers lists and items as a fresh open of the same file would: list i
  // is {kFileMachine, i}, items {kFileMachine, 1, 2, ...} list by list from
  // the top. Done at every open and after every save.
  void NumberAsInFile();
  // Gives every list and item a fresh identity from the identity source,
  // keeping everything else: a collection turned into a shared one, whose
  // identities must not be any other computer's.
  void NumberFromIdSource();

 private:
  friend class CollectionCodec;
  friend class JournalReplay;
  friend class DocReconciler;

  void AddList(ClipKind kind, const std::string& name, ItemId id);
  // Every item, list by list from the top, gets the identity `next` gives.
  void RenumberItems(const std::function<ItemId()>& next);
  void Insert(int list, std::string item, ItemId id, bool at_end, std::uint8_t flags, ItemFormats formats);
  // The first picture list, added as "Pictures Clipboard" when there is none.
  int FirstPictureList();
  ClipList& MutableList(int list);
  // Tells the recorder, with the next stamp.
  void Record(RecordedChange change);
  // Marks the collection modified and tells the observer.
  void Changed(const CollectionChange& change);

  std::vector<ClipList> m_arrLists;
  std::vector<std::uint8_t> m_arrKinds;
  std::vector<std::string> m_arrNames;
  // Lists numbered as in a file ({kFileMachine, index}) come first and keep
  // no identity of their own (a damaged file may announce millions); the
  // identities of lists added since follow, one per list after them.
  std::size_t m_nNumberedLists = 0;
  std::vector<ItemId> m_arrAddedListIds;
  int m_nCurrent = 0;
  // Few, and rare: a list of positions costs nothing for a collection
  // without them and is followed through each change.
  std::vector<ItemPosition> m_arrLocalOnly;
  // Formats by item identity, so that they follow their item through every
  // move for nothing, and a collection without them pays nothing per item.
  std::unordered_map<ItemId, ItemFormats, ItemIdHash> m_mapFormats;
  CollectionObserver* m_pObserver = nullptr;
  ChangeRecorder* m_pRecorder = nullptr;
  ItemIdSource m_idSource{1, 1};
};

}  // namespace stw
