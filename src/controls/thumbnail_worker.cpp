/*
 * Passes jobs to one thread and results back through two lists, which share a mutex with the stop
 * and wake-up flags. The lock is released while a picture is made and while the owner is woken, so
 * requests and cancellations do not wait for either.
 */
#include "controls/thumbnail_worker.h"

#include <algorithm>
#include <utility>

namespace stw {

ThumbnailWorker::ThumbnailWorker(Make make, Wake wake) : make_(std::move(make)), wake_(std::move(wake)) {}

ThumbnailWorker::~ThumbnailWorker() { Stop(); }

void ThumbnailWorker::Request(Token token, std::string encoded, PictureSize size) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(Job{token, std::move(encoded), size});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  work_.notify_one();
}

void ThumbnailWorker::Cancel(Token token) {
  const std::lock_guard lock(mutex_);
  jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [token](const Job& job) { return job.token == token; }),
              jobs_.end());
}

std::vector<ThumbnailWorker::Result> ThumbnailWorker::TakeResults() {
  const std::lock_guard lock(mutex_);
  // Cleared under the same lock as the take, so a result added afterwards asks for a new wake-up.
  wake_pending_ = false;
  return std::exchange(results_, {});
}

std::size_t ThumbnailWorker::Waiting() const {
  const std::lock_guard lock(mutex_);
  return jobs_.size();
}

void ThumbnailWorker::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  work_.notify_one();
  // Joined without the lock, which Run needs in order to see stop_. The thread object is read
  // unguarded here, so Stop and Request must not run at once.
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(mutex_);
  stop_ = false;
  results_.clear();
  wake_pending_ = false;
}

void ThumbnailWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    // Requests 1, 2 and 3 waiting together are made in the order 3, 2, 1.
    Job job = std::move(jobs_.back());
    jobs_.pop_back();
    lock.unlock();
    std::optional<Rgba> picture = make_(job.encoded, job.size);
    job.encoded = std::string();
    lock.lock();
    // Stop may have been called during the making; the picture is then dropped and the thread
    // ends, which lets the join return.
    if (stop_) return;
    results_.push_back(Result{job.token, std::move(picture)});
    if (wake_pending_) continue;
    wake_pending_ = true;
    lock.unlock();
    const bool woken = wake_();
    lock.lock();
    // Not woken: the next result asks again (or the taker finds them anyway).
    if (!woken) wake_pending_ = false;
  }
}

}  // namespace stw
