// Under Wine: a 3840 x 2160 picture copied as a 32-bit CF_DIB, kept as PNG,
// shown as a thumbnail and pasted back. Prints figures; asserts nothing.
//   picture_bench.exe [rounds]
// Two contents: "screen" (flat areas, lines and text-sized detail, as a
// screenshot has) and "photo" (smooth shading with noise, which compresses
// poorly). Each step is timed alone; "copy" is the whole of a copy's work
// (DIB read and PNG encoded), "paste" the whole of a paste's (PNG decoded,
// CF_DIBV5 and CF_DIB written).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "picture/clipboard_picture_win.h"
#include "picture/dib.h"
#include "picture/downscale.h"
#include "picture/png_codec_win.h"

namespace stw {
namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kThumbnailHeight = 96;

Rgba ScreenLike() {
  Rgba picture{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 4)};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = picture.pixels.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
      const bool window = x > 400 && x < 3400 && y > 200 && y < 1900;
      const bool glyph = window && (y % 24) < 14 && ((x * 7 + y * 3) % 11) < 4 && (x / 300) % 3 != 2;
      const std::uint8_t shade = glyph ? 30 : window ? 250 : static_cast<std::uint8_t>(40 + y / 40);
      p[0] = shade;
      p[1] = shade;
      p[2] = window ? shade : 120;
      p[3] = 255;
    }
  }
  return picture;
}

Rgba PhotoLike() {
  std::mt19937 random(7);
  Rgba picture{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 4)};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = picture.pixels.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
      const int noise = static_cast<int>(random() % 9) - 4;
      p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / kWidth + noise, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / kHeight + noise, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp((x + y) * 255 / (kWidth + kHeight) - noise, 0, 255));
      p[3] = 255;
    }
  }
  return picture;
}

// The processor time this thread has used, in milliseconds: on a machine
// whose cores are shared it varies far less than the time on the clock.
double ThreadMillis() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto ticks = [](const FILETIME& t) { return (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// Milliseconds of each round of `step`, sorted: on the clock, and of the
// processor.
struct Rounds {
  std::vector<double> wall;
  std::vector<double> cpu;
};

Rounds Time(int rounds, const std::function<void()>& step) {
  Rounds out;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = ThreadMillis();
    step();
    out.cpu.push_back(ThreadMillis() - cpu_start);
    out.wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(out.wall.begin(), out.wall.end());
  std::sort(out.cpu.begin(), out.cpu.end());
  return out;
}

void Print(const char* content, const char* step, const Rounds& rounds, const std::string& extra = "") {
  std::printf("%-7s %-22s rounds=%-3zu median=%8.1f ms  min=%8.1f ms  cpu median=%8.1f ms  %s\n", content, step,
              rounds.wall.size(), rounds.wall[rounds.wall.size() / 2], rounds.wall.front(),
              rounds.cpu[rounds.cpu.size() / 2], extra.c_str());
}

void Bench(const char* content, const Rgba& picture, int rounds) {
  const std::string dib = DibFromRgba(picture);
  std::optional<Rgba> read;
  const Rounds reading = Time(rounds, [&] { read = RgbaFromDib(dib); });
  Print(content, "DIB read", reading, "DIB " + std::to_string(dib.size() / 1024) + " KB");
  std::optional<std::string> png;
  const Rounds encoding = Time(rounds, [&] { png = EncodePng(*read); });
  Print(content, "PNG encode", encoding, "PNG " + std::to_string(png ? png->size() / 1024 : 0) + " KB");
  Print(content, "copy (DIB to PNG)",
        Time(rounds, [&] { png = PngFromClipboardPicture(ClipboardPictureFormat::kDib, dib); }));
  std::optional<Rgba> decoded;
  Print(content, "PNG decode", Time(rounds, [&] { decoded = DecodePng(*png); }));
  const PictureSize size = ThumbnailSize(kWidth, kHeight, kThumbnailHeight);
  Rgba thumbnail;
  const Rounds scaling = Time(rounds, [&] { thumbnail = DownscaleAreaAverage(*decoded, size.width, size.height); });
  Print(content, "thumbnail", scaling, std::to_string(thumbnail.width) + " x " + std::to_string(thumbnail.height));
  std::optional<ClipboardPictureBlocks> blocks;
  Print(content, "paste (PNG to blocks)", Time(rounds, [&] { blocks = ClipboardBlocksFromPng(*png); }));
  if (!read || !png || !decoded || !blocks || decoded->pixels != picture.pixels) {
    std::printf("%s: a step failed\n", content);
    std::exit(1);
  }
}

}  // namespace
}  // namespace stw

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  stw::Bench("screen", stw::ScreenLike(), rounds);
  stw::Bench("photo", stw::PhotoLike(), rounds);
  return 0;
}
