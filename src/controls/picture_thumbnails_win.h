#pragma once
// The pictures a list control draws for its picture rows: a thumbnail for
// each row shown and, for its balloon, a larger preview of one. Both are
// made off the window's thread (the PNG decoded and averaged down) and kept
// in caches that follow the rows through the list's changes; a posted
// message tells the window when some have come.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "controls/thumbnail_cache.h"
#include "controls/thumbnail_worker.h"
#include "framework/dib_picture_win.h"
#include "picture/rgba.h"

namespace stw {

class PictureThumbnails {
 public:
  using Picture = std::shared_ptr<const DibPicture>;

  explicit PictureThumbnails(std::size_t thumbnail_rows);

  // Where `message` is posted when pictures have come; set before the first
  // one is asked for.
  void SetWindow(HWND window, UINT message);

  // Row `row`'s thumbnail of `size`, made from `png`: null while it is made
  // (asked for now if it was not). A thumbnail of another size is made anew.
  const DibPicture* Thumbnail(int row, PictureSize size, std::string_view png);
  // The same for the row's larger preview.
  Picture Preview(int row, PictureSize size, std::string_view png);
  // Thumbnails still to be made for rows outside [first, last] are not made:
  // those rows are no longer shown.
  void KeepWaitingWithin(int first, int last);

  // The list's changes.
  void Inserted(int first, int count);
  void Removed(int row);
  void Swapped(int a, int b);
  void Changed(int row);
  // Drops every picture; at most `thumbnail_rows` thumbnails from now on.
  void Reset(std::size_t thumbnail_rows);

  // Puts the pictures made since the last call in place.
  struct Arrived {
    std::vector<int> thumbnails;  // rows whose thumbnail came
    std::vector<int> previews;    // rows whose preview came
  };
  Arrived TakeArrived();

  // Ends the maker (bounded: the picture in hand is finished first) and
  // drops every picture; asking for one starts it again.
  void Stop();

  std::size_t CachedThumbnails() const { return m_thumbnails.size(); }
  std::size_t ThumbnailCapacity() const { return m_thumbnails.capacity(); }

 private:
  using Cache = ThumbnailCache<Picture>;
  const DibPicture* Lookup(Cache& cache, int row, PictureSize size, std::string_view png);

  HWND m_window = nullptr;
  UINT m_message = 0;
  ThumbnailWorker m_worker;
  std::uint64_t m_nextToken = 1;
  Cache m_thumbnails;
  // The balloon shows one at a time: a few are kept for going back and forth.
  Cache m_previews;
};

}  // namespace stw
