/*
 * Encodes and decodes the index as one checksummed block and derives from it the key that ties
 * journals to their collection. Reading goes from the outside in: size and magic, then checksum,
 * then version, and the remaining fields last.
 */
#include "share/share_index.h"

#include "store/crc32c.h"
#include "store/journal_naming.h"
#include "store/record_coding.h"

namespace stw {
namespace {

constexpr std::string_view kShareIndexMagic{"STWSHARE", 8};
constexpr std::size_t kChecksumBytes = 4;

}  // namespace

std::string ShareIndex::Key() const { return "shared-" + HexDigits(machine) + "-" + HexDigits(created); }

// magic | u32 version | u64 machine | u64 created | name | u32 CRC-32C of all before it
std::string EncodeShareIndex(const ShareIndex& index) {
  std::string out(kShareIndexMagic);
  RecordEncoder e(out);
  e.U32(index.version);
  e.U64(index.machine);
  e.U64(index.created);
  e.Text(index.name);
  e.U32(Crc32c(out));
  return out;
}

ShareIndexContents ReadShareIndex(std::string_view bytes) {
  ShareIndexContents contents;
  // At least 8 + 4 + 4 = 16 bytes, so that the subtraction that cuts off the checksum cannot
  // underflow.
  if (bytes.size() < kShareIndexMagic.size() + 4 + kChecksumBytes ||
      bytes.substr(0, kShareIndexMagic.size()) != kShareIndexMagic) {
    return contents;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  RecordDecoder checksum(bytes.substr(body.size()));
  if (checksum.U32() != Crc32c(body)) return contents;
  RecordDecoder in(body.substr(kShareIndexMagic.size()));
  contents.index.version = in.U32();
  if (contents.index.version > kShareIndexVersion) {
    // A later version may add fields: its name may not be where this one looks.
    contents.status = ShareIndexContents::Status::kNewerVersion;
    return contents;
  }
  contents.index.machine = in.U64();
  contents.index.created = in.U64();
  contents.index.name = std::string(in.Text());
  // Leftover bytes are refused as well as missing ones. The index is emptied so that no half-read
  // fields go out with the kNotAnIndex status.
  if (!in.ok() || !in.AtEnd()) {
    contents.index = {};
    return contents;
  }
  contents.status = ShareIndexContents::Status::kOk;
  return contents;
}

std::string ShareJournalStart(const ShareIndex& index, std::uint64_t machine, std::uint64_t started_millis) {
  JournalHeader header;
  header.machine = machine;
  header.started = started_millis;
  // The key is built from the index's own machine, not from the writer's, so the journals of all
  // computers carry the same one.
  header.collection = index.Key();
  return EncodeJournalStart(header);
}

}  // namespace stw
