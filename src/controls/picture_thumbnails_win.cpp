/*
 * Joins two row caches to one worker thread. A lookup that finds no usable picture adds a waiting
 * entry and queues a job under the same token, by which TakeArrived later puts the result in
 * place. The caches have no lock, so calls here must come from one thread; only MakeThumbnail and
 * the posting run on the worker's.
 */
#include "controls/picture_thumbnails_win.h"

#include <string>

#include "picture/downscale.h"
#include "picture/png_codec_win.h"

namespace stw {
namespace {

constexpr std::size_t kPreviewsKept = 4;

// On the worker's thread: the whole picture decoded, then each pixel of the
// small one the average of the area it covers (a nearest-neighbour scaler
// would drop most of the picture's lines).
std::optional<Rgba> MakeThumbnail(std::string_view png, PictureSize size) {
  std::optional<Rgba> picture = DecodePng(png);
  if (!picture) return std::nullopt;
  return DownscaleAreaAverage(*picture, size.width, size.height);
}

}  // namespace

PictureThumbnails::PictureThumbnails(std::size_t thumbnail_rows)
    : m_worker(&MakeThumbnail, [this] { return PostMessageW(m_window, m_message, 0, 0) != FALSE; }),
      m_thumbnails(thumbnail_rows, [this](Cache::Token token) { m_worker.Cancel(token); }),
      m_previews(kPreviewsKept, [this](Cache::Token token) { m_worker.Cancel(token); }) {}

void PictureThumbnails::SetWindow(HWND window, UINT message) {
  m_window = window;
  m_message = message;
}

// While an entry waits, its size is not compared; a picture that then comes in an outdated size is
// replaced at the next lookup.
const DibPicture* PictureThumbnails::Lookup(Cache& cache, int row, PictureSize size, std::string_view png) {
  if (const Cache::Entry* entry = cache.Use(row)) {
    if (!entry->picture) return nullptr;
    const DibPicture* picture = entry->picture->get();
    // An empty picture stands for bytes that could not be decoded: not tried again.
    if (!picture || (picture->width() == size.width && picture->height() == size.height)) return picture;
    cache.Changed(row);
  }
  // Tokens are shared by both caches and not reused, so a late result cannot fill a newer entry or
  // one in the other cache.
  const std::uint64_t token = m_nextToken++;
  cache.Add(row, token);
  m_worker.Request(token, std::string(png), size);
  return nullptr;
}

const DibPicture* PictureThumbnails::Thumbnail(int row, PictureSize size, std::string_view png) {
  return Lookup(m_thumbnails, row, size, png);
}

PictureThumbnails::Picture PictureThumbnails::Preview(int row, PictureSize size, std::string_view png) {
  if (!Lookup(m_previews, row, size, png)) return nullptr;
  // A non-null Lookup means the entry exists and is filled, so both dereferences hold. The shared
  // pointer returned keeps the preview alive after its entry goes.
  return *m_previews.Use(row)->picture;
}

void PictureThumbnails::KeepWaitingWithin(int first, int last) { m_thumbnails.DropWaitingOutside(first, last); }

void PictureThumbnails::Inserted(int first, int count) {
  for (Cache* cache : {&m_thumbnails, &m_previews}) cache->Inserted(first, count);
}

void PictureThumbnails::Removed(int row) {
  for (Cache* cache : {&m_thumbnails, &m_previews}) cache->Removed(row);
}

void PictureThumbnails::Swapped(int a, int b) {
  for (Cache* cache : {&m_thumbnails, &m_previews}) cache->Swapped(a, b);
}

void PictureThumbnails::Changed(int row) {
  for (Cache* cache : {&m_thumbnails, &m_previews}) cache->Changed(row);
}

void PictureThumbnails::Reset(std::size_t thumbnail_rows) {
  // The worker runs on: a result for a dropped entry finds no match for its token in Fill and is
  // discarded.
  m_thumbnails.Reset(thumbnail_rows);
  m_previews.Clear();
}

void PictureThumbnails::Stop() {
  // The thread ends first, so no result for a cleared entry is left to arrive.
  m_worker.Stop();
  m_thumbnails.Clear();
  m_previews.Clear();
}

PictureThumbnails::Arrived PictureThumbnails::TakeArrived() {
  Arrived arrived;
  for (ThumbnailWorker::Result& result : m_worker.TakeResults()) {
    Picture picture;
    if (result.picture) {
      picture = DibPicture::FromRgba(result.picture->width, result.picture->height, result.picture->pixels.data());
    }
    // Passed as a copy, since the previews may need it next. A failed decoding is stored too, as
    // the null picture that Lookup does not retry.
    if (const std::optional<int> row = m_thumbnails.Fill(result.token, picture)) {
      arrived.thumbnails.push_back(*row);
    } else if (const std::optional<int> preview_row = m_previews.Fill(result.token, std::move(picture))) {
      arrived.previews.push_back(*preview_row);
    }
  }
  return arrived;
}

}  // namespace stw
