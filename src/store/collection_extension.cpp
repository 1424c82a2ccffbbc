/*
 * Sizes, writes and reads what follows the lists in a collection image: a magic and a version,
 * then sections of tag, 64-bit length, content and checksum, closed by an empty end section. Each
 * length is computed before its content is streamed, so a size function must count exactly the
 * bytes the matching writer emits. The reader takes sections until the end tag and gathers them in
 * one CollectionExtension. Positions are returned as read; CollectionCodec::Load drops those that
 * name no item.
 */
#include "store/collection_extension.h"

#include <algorithm>
#include <string_view>

#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store/crc32c.h"
#include "store/stw_doc.h"

namespace stw {
namespace {

constexpr std::string_view kMagic{"STWKEXT\x1a", 8};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kVersionBytes = 4;

constexpr std::size_t kTagBytes = 4;
constexpr std::size_t kHeaderBytes = kTagBytes + 8;
constexpr std::size_t kChecksumBytes = 4;
constexpr std::string_view kPictureListsTag = "PICT";
constexpr std::string_view kFormatsTag = "FMTS";
constexpr std::string_view kLocalOnlyTag = "LOCL";
// The last section, empty: a file cut after a whole section is told from
// one that ends there.
constexpr std::string_view kEndTag = "END ";

// Counts, places and lengths are 32-bit; a byte string is its length and
// its bytes, kept as they are (no code page applies to a picture or to
// the bytes of a clipboard format).
constexpr std::size_t kNumberBytes = 4;
constexpr std::size_t kPositionBytes = 2 * kNumberBytes;

std::size_t BlobSize(std::string_view bytes) { return kNumberBytes + bytes.size(); }

void WriteBlob(ArchiveWriter& out, std::string_view bytes) {
  out.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
  out.WriteBytes(bytes);
}

std::string ReadBlob(ArchiveReader& in) { return in.ReadBytes(in.ReadUInt32()); }

void WritePosition(ArchiveWriter& out, ItemPosition position) {
  out.WriteInt32(position.list);
  out.WriteInt32(position.item);
}

ItemPosition ReadPosition(ArchiveReader& in) {
  const int list = in.ReadInt32();
  return {list, in.ReadInt32()};
}

// What `doc` adds beyond its text and file lists, found once for both
// sizing and writing.
struct Additions {
  std::vector<int> picture_lists;
  // The formats are borrowed through pointers, so the document must not change while an Additions
  // is in use.
  std::vector<std::pair<ItemPosition, const ItemFormats*>> formats;

  explicit Additions(const CSTWDoc& doc) {
    for (int list = 0; list < doc.ListCount(); ++list) {
      if (doc.Kind(list) == kPictureList) picture_lists.push_back(list);
      if (doc.Kind(list) != kTextList) continue;
      for (int item = 0; item < doc.ItemCount(list); ++item) {
        if (const ItemFormats* kept = doc.Formats(list, item)) formats.push_back({{list, item}, kept});
      }
    }
  }
};

std::size_t PictureListsSize(const CSTWDoc& doc, const std::vector<int>& lists) {
  // Must match the writer in WriteExtension field by field: the list count, then for each list its
  // place, name, picture count and pictures.
  std::size_t size = kNumberBytes;
  for (const int list : lists) {
    size += kNumberBytes + StringSize(doc.Name(list)) + kNumberBytes;
    for (const std::string& picture : doc.List(list)) size += BlobSize(picture);
  }
  return size;
}

std::size_t FormatsSize(const std::vector<std::pair<ItemPosition, const ItemFormats*>>& formats) {
  // One item with 10 bytes of HTML and no RTF takes 4 + 8 + (4 + 10) + (4 + 0) = 30 bytes, and 12
  // + 30 + 4 = 46 as a section.
  std::size_t size = kNumberBytes;
  for (const auto& [position, kept] : formats) size += kPositionBytes + BlobSize(kept->html) + BlobSize(kept->rtf);
  return size;
}

std::size_t LocalOnlySize(const std::vector<ItemPosition>& local_only) {
  return kNumberBytes + local_only.size() * kPositionBytes;
}

std::size_t SectionSize(std::size_t content) { return kHeaderBytes + content + kChecksumBytes; }

// Hands bytes on while it keeps their checksum.
class ChecksummedSink : public ByteSink {
 public:
  explicit ChecksummedSink(ByteSink& sink) : sink_(sink) {}
  void Write(std::string_view bytes) override {
    // The sum so far is passed back in, so bytes arriving in several pieces give one running
    // checksum.
    crc_ = Crc32c(bytes, crc_);
    sink_.Write(bytes);
  }
  std::uint32_t crc() const { return crc_; }

 private:
  ByteSink& sink_;
  std::uint32_t crc_ = 0;
};

// Writes one section whose `fill` must produce exactly `length` bytes, since the reader finds the
// checksum by that length. The checksum covers tag, length and content but not itself, which is
// why it goes to `sink` through a second writer.
template <class Fill>
void WriteSection(ByteSink& sink, std::string_view tag, std::size_t length, Fill fill) {
  ChecksummedSink checked(sink);
  ArchiveWriter section(checked);
  section.WriteBytes(tag);
  section.WriteUInt64(length);
  fill(section);
  // Without this the bytes still buffered would be missing from the checksum and would reach the
  // sink after it.
  section.Flush();
  ArchiveWriter out(sink);
  out.WriteUInt32(checked.crc());
  out.Flush();
}

// The bytes of one section: no more than it allows can be read, and every
// byte read is checksummed.
class ChecksummedSource : public ByteSource {
 public:
  explicit ChecksummedSource(ByteSource& source) : source_(source) {}
  // Lets `bytes` more be read.
  void Allow(std::uint64_t bytes) { allowed_ += bytes; }
  // Reports the section's allowance, not what the file has left, so counts read inside a section
  // are measured against that section alone.
  std::uint64_t Remaining() const override { return allowed_; }
  bool Read(char* destination, std::size_t size) override {
    // A failed read leaves both the allowance and the checksum as they were.
    if (size > allowed_ || !source_.Read(destination, size)) return false;
    allowed_ -= size;
    crc_ = Crc32c(std::string_view(destination, size), crc_);
    return true;
  }
  std::uint32_t crc() const { return crc_; }

 private:
  ByteSource& source_;
  std::uint64_t allowed_ = 0;
  std::uint32_t crc_ = 0;
};

// A wrong version, an impossible length and a checksum mismatch all surface as this one error
// kind.
[[noreturn]] void Damaged() { throw ArchiveError(ArchiveError::Kind::kEndOfFile); }

// Every count is believed only as far as the rest of its section can hold
// the least each element takes, so that nothing is reserved for a count a
// damaged file merely announces.
void ReadPictureLists(ArchiveReader& in, std::vector<PictureListRead>& lists) {
  const std::uint32_t count = in.ReadUInt32();
  // A picture list takes at least 9 bytes: 4 for its place, 1 for an empty name, 4 for its picture
  // count. A count of 100 therefore needs 900 bytes left in the section.
  in.RequireRoomFor(count, kNumberBytes + 1 + kNumberBytes);
  // Added to the current size because a second section with the same tag appends to the first.
  lists.reserve(lists.size() + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    PictureListRead& list = lists.emplace_back();
    list.index = in.ReadUInt32();
    list.name = in.ReadString();
    const std::uint32_t pictures = in.ReadUInt32();
    in.RequireRoomFor(pictures, kNumberBytes);
    list.items.reserve(pictures);
    for (std::uint32_t k = 0; k < pictures; ++k) list.items.push_back(ReadBlob(in));
  }
}

void ReadFormats(ArchiveReader& in, std::vector<FormattedItem>& formats) {
  const std::uint32_t count = in.ReadUInt32();
  // At least 16 bytes each: a position of 8 and two length fields of 4.
  in.RequireRoomFor(count, kPositionBytes + 2 * kNumberBytes);
  formats.reserve(formats.size() + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    FormattedItem& item = formats.emplace_back();
    item.position = ReadPosition(in);
    item.formats.html = ReadBlob(in);
    item.formats.rtf = ReadBlob(in);
  }
}

void ReadLocalOnly(ArchiveReader& in, std::vector<ItemPosition>& local_only) {
  const std::uint32_t count = in.ReadUInt32();
  in.RequireRoomFor(count, kPositionBytes);
  local_only.reserve(local_only.size() + count);
  for (std::uint32_t i = 0; i < count; ++i) local_only.push_back(ReadPosition(in));
}

// Reads whatever the section's reader left, so that the checksum covers it and the source ends up
// right at the stored checksum. This is also how a section with an unknown tag is passed over
// while still being verified.
void SkipRest(ChecksummedSource& section) {
  constexpr std::size_t kChunk = 64 * 1024;
  std::string chunk(static_cast<std::size_t>(std::min<std::uint64_t>(section.Remaining(), kChunk)), '\0');
  while (section.Remaining() > 0) {
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(section.Remaining(), kChunk));
    // ReadSection has already checked the length against the source, so a failure here is the
    // source failing to deliver and gets its own error kind.
    if (!section.Read(chunk.data(), size)) throw ArchiveError(ArchiveError::Kind::kGeneric);
  }
}

// False for the end section.
bool ReadSection(ByteSource& source, CollectionExtension& read) {
  // Even the end section takes 12 + 4 = 16 bytes. This check also keeps the subtraction below from
  // wrapping once the header is read, and it catches a file that stops before its end section.
  if (source.Remaining() < kHeaderBytes + kChecksumBytes) Damaged();
  ChecksummedSource section(source);
  section.Allow(kHeaderBytes);
  ArchiveReader in(section);
  const std::string tag = in.ReadBytes(kTagBytes);
  const std::uint64_t length = in.ReadUInt64();
  // With 100 bytes left after the header, a length up to 96 is accepted. It must be checked before
  // Allow, which takes any number.
  if (length > source.Remaining() - kChecksumBytes) Damaged();
  section.Allow(length);
  if (tag == kPictureListsTag) {
    ReadPictureLists(in, read.picture_lists);
  } else if (tag == kFormatsTag) {
    ReadFormats(in, read.formats);
  } else if (tag == kLocalOnlyTag) {
    ReadLocalOnly(in, read.local_only);
  }
  SkipRest(section);
  // Read from `source` directly, as the stored checksum is outside the section's allowance and its
  // sum. The reader lives for one number only, so this depends on it taking no bytes beyond those
  // asked for.
  if (ArchiveReader(source).ReadUInt32() != section.crc()) Damaged();
  return tag != kEndTag;
}

}  // namespace

// Must apply the same conditions as WriteExtension, because CollectionCodec::Store reserves its
// image by this figure. With only the 46-byte formats section the result is 8 + 4 + 46 + 16 = 74;
// with nothing to add it is 0, and nothing is written.
std::size_t ExtensionSize(const CSTWDoc& doc) {
  const Additions additions(doc);
  std::size_t size = 0;
  if (!additions.picture_lists.empty()) size += SectionSize(PictureListsSize(doc, additions.picture_lists));
  if (!additions.formats.empty()) size += SectionSize(FormatsSize(additions.formats));
  if (!doc.LocalOnlyItems().empty()) size += SectionSize(LocalOnlySize(doc.LocalOnlyItems()));
  return size == 0 ? 0 : kMagic.size() + kVersionBytes + size + SectionSize(0);
}

void WriteExtension(const CSTWDoc& doc, ByteSink& sink) {
  const Additions additions(doc);
  const std::vector<ItemPosition>& local_only = doc.LocalOnlyItems();
  if (additions.picture_lists.empty() && additions.formats.empty() && local_only.empty()) return;
  ArchiveWriter start(sink);
  start.WriteBytes(kMagic);
  start.WriteUInt32(kVersion);
  // The sections go to `sink` through writers of their own, so the magic and version must be
  // handed over first to stay in front.
  start.Flush();
  if (!additions.picture_lists.empty()) {
    WriteSection(sink, kPictureListsTag, PictureListsSize(doc, additions.picture_lists), [&](ArchiveWriter& out) {
      out.WriteUInt32(static_cast<std::uint32_t>(additions.picture_lists.size()));
      for (const int list : additions.picture_lists) {
        // The place among all the lists, text and file lists included, from which
        // PlacePictureLists restores the order.
        out.WriteUInt32(static_cast<std::uint32_t>(list));
        out.WriteString(doc.Name(list));
        out.WriteUInt32(static_cast<std::uint32_t>(doc.ItemCount(list)));
        for (const std::string& picture : doc.List(list)) WriteBlob(out, picture);
      }
    });
  }
  if (!additions.formats.empty()) {
    WriteSection(sink, kFormatsTag, FormatsSize(additions.formats), [&](ArchiveWriter& out) {
      out.WriteUInt32(static_cast<std::uint32_t>(additions.formats.size()));
      for (const auto& [position, kept] : additions.formats) {
        WritePosition(out, position);
        WriteBlob(out, kept->html);
        WriteBlob(out, kept->rtf);
      }
    });
  }
  if (!local_only.empty()) {
    WriteSection(sink, kLocalOnlyTag, LocalOnlySize(local_only), [&](ArchiveWriter& out) {
      out.WriteUInt32(static_cast<std::uint32_t>(local_only.size()));
      for (const ItemPosition& position : local_only) WritePosition(out, position);
    });
  }
  WriteSection(sink, kEndTag, 0, [](ArchiveWriter&) {});
}

CollectionExtension ReadExtension(ByteSource& source) {
  CollectionExtension read;
  // Too few bytes for the magic, or other bytes in its place, mean an image without an extension,
  // not an error. Once the magic matches, anything incomplete or inconsistent throws.
  if (source.Remaining() < kMagic.size()) return read;
  ArchiveReader in(source);
  if (in.ReadBytes(kMagic.size()) != kMagic) return read;
  if (in.ReadUInt32() != kVersion) Damaged();
  // Results build up in a local value, so a throw from a later section discards the earlier ones
  // too, and the caller gets everything or nothing.
  while (ReadSection(source, read)) {
  }
  return read;
}

}  // namespace stw
