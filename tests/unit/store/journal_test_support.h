#pragma once
// A recorder that keeps a journal in memory, as the Win32 writer keeps it in
// a file, and the state of a collection including its identities.

#include <string>
#include <vector>

#include "store/change_recorder.h"
#include "store/journal_format.h"
#include "store/stw_doc.h"

namespace stw::testing {

class MemoryJournal : public ChangeRecorder {
 public:
  explicit MemoryJournal(const JournalHeader& header = {}) : bytes(EncodeJournalStart(header)) {}
  void Record(const RecordedChange& change) override {
    AppendJournalRecord(bytes, change);
    ends.push_back(bytes.size());
  }

  std::string bytes;
  // Where each record ends.
  std::vector<std::size_t> ends;
};

// The file image and every identity: two collections with the same state
// give the same string.
inline std::string State(const CSTWDoc& doc) {
  std::string state = doc.Serialize();
  for (int list = 0; list < doc.ListCount(); ++list) {
    const ItemId id = doc.ListId(list);
    state += "|L" + std::to_string(id.machine) + "." + std::to_string(id.counter) + ":";
    const ClipList& items = doc.List(list);
    for (std::size_t i = 0; i < items.size(); ++i) {
      state += std::to_string(items.id(i).machine) + "." + std::to_string(items.id(i).counter) + ",";
    }
  }
  return state;
}

}  // namespace stw::testing
