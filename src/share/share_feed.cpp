/*
 * Merges journal bytes into the shared state and keeps, per file name, the position reached, the
 * machine from the header and the last status. Feed takes bytes from an offset at or before that
 * position, drops what was read already, and parses a header only while the position is 0.
 */
#include "share/share_feed.h"

#include <utility>

#include "base/invalid_argument.h"
#include "store/journal_format.h"

namespace stw {

ShareFeed::ShareFeed(SharedState& state, std::string collection_key) : state_(state), key_(std::move(collection_key)) {}

std::uint64_t ShareFeed::ReadPosition(std::string_view file_name) const {
  const auto found = files_.find(file_name);
  return found == files_.end() ? 0 : found->second.position;
}

ShareFeed::Result ShareFeed::Feed(std::string_view file_name, std::uint64_t offset, std::string_view bytes) {
  auto found = files_.find(file_name);
  if (found == files_.end()) found = files_.emplace(std::string(file_name), File{}).first;
  File& file = found->second;
  if (offset > file.position) throw InvalidArgumentError();
  // With 500 bytes read, 300 bytes from offset 0 mean a replaced file and start it over; 700 from
  // offset 0 leave the last 200 unread.
  if (offset == 0 && bytes.size() < file.position) file = {};
  const std::string_view unread = bytes.substr(static_cast<std::size_t>(file.position - offset));

  JournalContents contents;
  if (file.position == 0) {
    contents = ReadJournalOf(unread, key_);
    switch (contents.status) {
      case JournalContents::Status::kOk:
        break;
      case JournalContents::Status::kNotAJournal:
        // Not all of its start has arrived yet, unless it is no journal.
        file.status = contents.damaged ? Status::kDamaged : Status::kOk;
        return {file.status, 0};
      case JournalContents::Status::kNewerVersion:
        file.status = Status::kNewerVersion;
        return {file.status, 0};
      case JournalContents::Status::kOtherCollection:
        file.status = Status::kOtherCollection;
        return {file.status, 0};
    }
    // Later reads begin past the header, so the machine is kept for the records they bring.
    file.machine = contents.header.machine;
  } else {
    contents = ReadJournalRecords(unread);
  }
  Result result;
  for (const RecordedChange& change : contents.changes) {
    if (state_.Apply(file.machine, change)) ++result.new_records;
  }
  // Whole records alone move the position: at 500, 200 unread bytes with 180 in whole records give
  // 680, and the torn 20 are read again next time.
  file.position += contents.whole_bytes;
  file.status = contents.damaged ? Status::kDamaged : Status::kOk;
  result.status = file.status;
  return result;
}

void ShareFeed::Forget(std::string_view file_name) {
  if (const auto found = files_.find(file_name); found != files_.end()) files_.erase(found);
}

std::vector<ShareFeed::Problem> ShareFeed::Problems() const {
  std::vector<Problem> problems;
  for (const auto& [name, file] : files_) {
    if (file.status != Status::kOk) problems.push_back({name, file.status});
  }
  return problems;
}

}  // namespace stw
