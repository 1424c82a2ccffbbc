#pragma once
// Makes thumbnails on a thread of its own, so that decoding a large picture
// never holds up the window. What was asked for last is made first: it is
// what shows now. The owner is woken once for any number of results
// waiting, and takes them on its own thread.
//
// The thread starts with the first request. Stopping drops what waits and
// lets the picture in hand finish: it takes at most one making. A request
// after that starts a new thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "picture/rgba.h"

namespace stw {

class ThumbnailWorker {
 public:
  using Token = std::uint64_t;
  // Makes a picture of `size` from the encoded bytes; nothing when they
  // cannot be read. Runs on the worker's thread.
  using Make = std::function<std::optional<Rgba>(std::string_view encoded, PictureSize size)>;
  // Runs on the worker's thread when results wait and the owner has not been
  // woken for them; false when the wake-up could not be sent (the next
  // result tries again).
  using Wake = std::function<bool()>;

  struct Result {
    Token token = 0;
    std::optional<Rgba> picture;
  };

  ThumbnailWorker(Make make, Wake wake);
  ~ThumbnailWorker();
  ThumbnailWorker(const ThumbnailWorker&) = delete;
  ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

  // Asks for a picture of `size` from `encoded` (a copy: the item may go
  // while it is made), named `token` in its result.
  void Request(Token token, std::string encoded, PictureSize size);
  // Forgets a request not yet begun.
  void Cancel(Token token);
  // The results made since the last call, in the order they were made.
  std::vector<Result> TakeResults();
  // Requests not yet begun.
  std::size_t Waiting() const;

  // Drops what waits and what was made, waits for the making in hand and
  // ends the thread.
  void Stop();

 private:
  struct Job {
    Token token;
    std::string encoded;
    PictureSize size;
  };
  void Run();

  Make make_;
  Wake wake_;
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::vector<Job> jobs_;  // the newest at the back
  std::vector<Result> results_;
  bool wake_pending_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace stw
