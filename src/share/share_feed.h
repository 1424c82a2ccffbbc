#pragma once
// Reads the journals of a shared collection's folder into its merged state,
// each file from where its last read ended: a file cut inside a record is
// read up to its last whole record and read on from there later. A file
// that cannot be read (damaged, of a newer version, of another collection)
// is reported by its name; the others still merge.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "share/shared_state.h"

namespace stw {

class ShareFeed {
 public:
  enum class Status {
    kOk,               // read up to its last whole record
    kDamaged,          // a damaged record (or no journal at all): read up to it
    kNewerVersion,     // written by a later version of the program: not read
    kOtherCollection,  // a journal of another shared collection: not read
  };
  struct Result {
    Status status = Status::kOk;
    // Records that were new to the merged state.
    std::size_t new_records = 0;
  };
  struct Problem {
    std::string file_name;
    Status status = Status::kOk;
  };

  // `collection_key` is the index's Key(); the state outlives the feed.
  ShareFeed(SharedState& state, std::string collection_key);

  // Where the next read of that file should start: 0 for a file never read.
  std::uint64_t ReadPosition(std::string_view file_name) const;
  // `bytes` are the file's contents from `offset` on, and `offset` is at most
  // ReadPosition(file_name). Bytes before the read position are skipped; a
  // file read from 0 that is now shorter than that was replaced, and is read
  // again from its start (its known records count once).
  Result Feed(std::string_view file_name, std::uint64_t offset, std::string_view bytes);
  // Forgets a file that is gone from the folder (its records stay merged).
  void Forget(std::string_view file_name);

  // The files whose last read stopped at a problem, by name.
  std::vector<Problem> Problems() const;

 private:
  struct File {
    std::uint64_t position = 0;
    std::uint64_t machine = 0;
    Status status = Status::kOk;
  };
  SharedState& state_;
  std::string key_;
  std::map<std::string, File, std::less<>> files_;
};

}  // namespace stw
