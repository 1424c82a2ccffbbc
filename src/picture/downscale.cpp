#include "picture/downscale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stw {
namespace {

// How much of source pixel `source` falls into target pixel `target`, as a
// share of the target pixel.
struct Coverage {
  int source;
  int target;
  float weight;
};

// Along one axis, source pixel s covers [s * targets, (s + 1) * targets) and
// target pixel t covers [t * sources, (t + 1) * sources), both in units of
// 1 / sources of a target pixel: whole numbers, so the shares of each target
// pixel add up to exactly one.
std::vector<Coverage> AxisCoverage(int sources, int targets) {
  std::vector<Coverage> out;
  const std::int64_t s_len = sources, t_len = targets;
  for (int s = 0; s < sources; ++s) {
    const std::int64_t begin = s * t_len, end = (s + 1) * t_len;
    for (std::int64_t t = begin / s_len; t * s_len < end; ++t) {
      const std::int64_t overlap = std::min(end, (t + 1) * s_len) - std::max(begin, t * s_len);
      out.push_back({s, static_cast<int>(t), static_cast<float>(overlap) / static_cast<float>(s_len)});
    }
  }
  return out;
}

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0l, 255l)); }

}  // namespace

Rgba DownscaleAreaAverage(const Rgba& source, int width, int height) {
  if (source.width <= 0 || source.height <= 0) return {};
  width = std::max(width, 1);
  height = std::max(height, 1);
  const std::vector<Coverage> across = AxisCoverage(source.width, width);
  const std::vector<Coverage> down = AxisCoverage(source.height, height);
  const auto target_row_floats = static_cast<std::size_t>(width) * 4;

  // Premultiplied sums: R*A, G*A, B*A and A of every target pixel. One
  // source row at a time is spread across, then added into the target rows
  // it covers.
  std::vector<float> sums(target_row_floats * static_cast<std::size_t>(height));
  std::vector<float> row(target_row_floats);
  auto next_down = down.begin();
  for (int y = 0; y < source.height; ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    const std::uint8_t* pixels = source.pixels.data() + static_cast<std::size_t>(y) * source.width * 4;
    for (const Coverage& c : across) {
      const std::uint8_t* p = pixels + static_cast<std::size_t>(c.source) * 4;
      const float alpha = p[3] * c.weight;
      float* sum = row.data() + static_cast<std::size_t>(c.target) * 4;
      sum[0] += p[0] * alpha;
      sum[1] += p[1] * alpha;
      sum[2] += p[2] * alpha;
      sum[3] += alpha;
    }
    for (; next_down != down.end() && next_down->source == y; ++next_down) {
      float* sum = sums.data() + static_cast<std::size_t>(next_down->target) * target_row_floats;
      for (std::size_t i = 0; i < target_row_floats; ++i) sum[i] += row[i] * next_down->weight;
    }
  }

  Rgba out;
  out.width = width;
  out.height = height;
  out.pixels.resize(sums.size());
  for (std::size_t i = 0; i < sums.size(); i += 4) {
    const float alpha = sums[i + 3];
    if (alpha <= 0.0f) continue;  // nothing shows: transparent black
    for (std::size_t c = 0; c < 3; ++c) out.pixels[i + c] = ToByte(sums[i + c] / alpha);
    out.pixels[i + 3] = ToByte(alpha);
  }
  return out;
}

PictureSize ThumbnailSize(int width, int height, int max_height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  max_height = std::max(max_height, 1);
  if (height <= max_height) return {width, height};
  const auto scaled = std::llround(static_cast<double>(width) * max_height / height);
  return {static_cast<int>(std::max<long long>(scaled, 1)), max_height};
}

}  // namespace stw
