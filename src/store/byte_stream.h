#pragma once
// The bytes of a file image, written or read piece by piece, so that a large
// collection never has to sit in memory twice (once as strings, once as an
// image).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace stw {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Bytes left to read.
  virtual std::uint64_t Remaining() const = 0;
  // Copies the next `size` bytes (at most Remaining()) to `destination`;
  // false when they could not be read.
  virtual bool Read(char* destination, std::size_t size) = 0;
};

class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.append(bytes); }

 private:
  std::string& out_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
  std::uint64_t Remaining() const override { return rest_.size(); }
  bool Read(char* destination, std::size_t size) override {
    if (size > rest_.size()) return false;
    rest_.copy(destination, size);
    rest_.remove_prefix(size);
    return true;
  }

 private:
  std::string_view rest_;
};

}  // namespace stw
