#pragma once
// Puts a journal's changes back onto the collection they were made to.

#include <cstddef>
#include <vector>

#include "store/change_recorder.h"
#include "store/stw_doc.h"

namespace stw {

class JournalReplay {
 public:
  // Applies `changes` in order, each through the collection's own change
  // (so its recorder, if any, writes them again), and tells the observer
  // once at the end that the collection was rebuilt. A change whose list or
  // item cannot be found is skipped and counted, except an insert, which
  // goes to the first list of its list's kind (a picture to a new "Pictures
  // Clipboard" when there is none): nothing captured is lost when the
  // journal is replayed onto another collection. An edit of a picture is
  // skipped. Returns the number skipped.
  static std::size_t Apply(const std::vector<RecordedChange>& changes, CSTWDoc& doc);

 private:
  static bool ApplyOne(const RecordedChange& change, CSTWDoc& doc);
};

}  // namespace stw
