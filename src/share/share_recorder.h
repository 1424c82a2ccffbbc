#pragma once
// This computer's side of a shared collection: the changes the collection
// tells its recorder become records of this computer's journal in the
// folder, written through a byte sink, and are folded into the merged state
// at once. Private items never leave: an insert marked kItemNotForCloud is
// never written, nor any later change of an item the shared state does not
// hold (so an edit of a private item never carries its text out).

#include <cstdint>
#include <string>

#include "share/shared_state.h"
#include "store/byte_stream.h"
#include "store/change_recorder.h"
#include "store/stw_doc.h"

namespace stw {

// Appends the shared record of `record` to `out`; false, and nothing
// appended, for a record that must not be shared (a private insert) or that
// no shared journal holds (kInserted, kSwapped: use their placed forms).
bool AppendSharedRecord(std::string& out, const RecordedChange& record);

class ShareRecorder : public ChangeRecorder {
 public:
  // The state and the sink outlive the recorder; `machine` is this computer.
  ShareRecorder(SharedState& state, std::uint64_t machine, ByteSink& journal);

  // Turns a change of the collection into its shared record: an insert gets
  // the key of the top (or the end) of its list, an exchange of two items
  // their exchanged keys. An exchange with a private item changes nothing
  // shared: the program exchanges neighbours only.
  void Record(const RecordedChange& change) override;

  // Turning an existing collection into a shared one: gives its lists and
  // items fresh identities from its identity source and records the lists,
  // then each list's items in their order, as this computer's first
  // records. Private items stay in the collection and are not recorded.
  void RecordCollection(CSTWDoc& doc);

 private:
  struct MovedKeys {
    SortKey item;
    SortKey other;
  };
  MovedKeys ExchangedKeys(const SharedItem& item, const SharedItem& other) const;
  void Write(const RecordedChange& record);

  SharedState& state_;
  std::uint64_t machine_;
  ByteSink& journal_;
  std::string buffer_;
};

}  // namespace stw
