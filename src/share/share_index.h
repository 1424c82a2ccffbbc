#pragma once
// The index file of a shared collection: magic, version, who shared it and
// when, and its name. Written once and never rewritten, so that a sync
// service never has two versions of it. Each computer's journal names the
// collection by the index's key, so that a journal copied in from another
// shared folder is recognised and not merged.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/journal_format.h"

namespace stw {

inline constexpr std::uint32_t kShareIndexVersion = 1;

struct ShareIndex {
  std::uint32_t version = kShareIndexVersion;
  // The computer that shared the collection, and when (milliseconds since
  // 1970, UTC).
  std::uint64_t machine = 0;
  std::uint64_t created = 0;
  // The name the user sees (the title).
  std::string name;
  bool operator==(const ShareIndex&) const = default;
  // What every journal of this collection carries as its collection.
  std::string Key() const;
};

std::string EncodeShareIndex(const ShareIndex& index);

struct ShareIndexContents {
  enum class Status {
    kOk,
    kNotAnIndex,    // too short, wrong magic or checksum
    kNewerVersion,  // written by a later version: `index` holds only its version
  };
  Status status = Status::kNotAnIndex;
  ShareIndex index;
};
ShareIndexContents ReadShareIndex(std::string_view bytes);

// What `machine`'s journal in the folder starts with (magic and header).
std::string ShareJournalStart(const ShareIndex& index, std::uint64_t machine, std::uint64_t started_millis);

}  // namespace stw
