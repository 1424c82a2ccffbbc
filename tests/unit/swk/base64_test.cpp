/*
 * Checks Base64 encoding and decoding on known pairs, on round trips of growing length, and on
 * texts the decoder must refuse.
 */
#include "base64.h"

#include <gtest/gtest.h>

#include <string>

namespace stw::swk {
namespace {

TEST(Base64Test, GivesThePublishedExamples) {
  const std::pair<const char*, const char*> examples[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [bytes, text] : examples) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
  }
}

TEST(Base64Test, EveryByteAtEveryLengthComesBack) {
  std::string bytes;
  for (int i = 0; i < 700; ++i) {
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << bytes.size();
    // 7 and 256 share no factor, so any 256 bytes in a row hold every value once.
    bytes.push_back(static_cast<char>(i * 7 % 256));
  }
}

TEST(Base64Test, OnlyCanonicalTextDecodes) {
  // "Zh==" and "Zm9=" are refused because their unused last bits are not zero.
  for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg==Zm8=", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n", "Zm-v"}) {
    EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace stw::swk
