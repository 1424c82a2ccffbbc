#include "controls/thumbnail_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace stw {
namespace {

using Token = ThumbnailWorker::Token;

// A maker that writes down what it started, can be held at the start of
// given texts, and makes a picture whose size is the one asked for and whose
// first pixel's red is the encoded text's length (nothing for "bad").
class Maker {
 public:
  ThumbnailWorker::Make make() {
    return [this](std::string_view encoded, PictureSize size) -> std::optional<Rgba> {
      {
        std::unique_lock lock(mutex_);
        started_.push_back(std::string(encoded));
        changed_.notify_all();
        changed_.wait(lock, [&] { return held_.count(std::string(encoded)) == 0; });
      }
      if (encoded == "bad") return std::nullopt;
      Rgba picture{size.width, size.height, std::vector<std::uint8_t>(4, 0)};
      picture.pixels[0] = static_cast<std::uint8_t>(encoded.size());
      return picture;
    };
  }
  ThumbnailWorker::Wake wake() {
    return [this] {
      const std::lock_guard lock(mutex_);
      ++wakes_;
      changed_.notify_all();
      return true;
    };
  }

  void Hold(const std::string& text) {
    const std::lock_guard lock(mutex_);
    held_.insert(text);
  }
  void Release(const std::string& text) {
    const std::lock_guard lock(mutex_);
    held_.erase(text);
    changed_.notify_all();
  }
  // Waits until `count` makings have started.
  void WaitForStarts(std::size_t count) {
    std::unique_lock lock(mutex_);
    ASSERT_TRUE(changed_.wait_for(lock, std::chrono::seconds(30), [&] { return started_.size() >= count; }));
  }
  // Waits until the owner has been woken `count` times.
  void WaitForWakes(int count) {
    std::unique_lock lock(mutex_);
    ASSERT_TRUE(changed_.wait_for(lock, std::chrono::seconds(30), [&] { return wakes_ >= count; }));
  }
  std::vector<std::string> started() {
    const std::lock_guard lock(mutex_);
    return started_;
  }
  int wakes() {
    const std::lock_guard lock(mutex_);
    return wakes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> held_;
  std::vector<std::string> started_;
  int wakes_ = 0;
};

// Takes results as the owner is woken until `count` have come.
std::vector<ThumbnailWorker::Result> TakeAtLeast(ThumbnailWorker& worker, Maker& maker, std::size_t count) {
  std::vector<ThumbnailWorker::Result> all;
  for (int woken = 1; all.size() < count; ++woken) {
    maker.WaitForWakes(woken);
    if (testing::Test::HasFatalFailure()) break;
    for (auto& result : worker.TakeResults()) all.push_back(std::move(result));
  }
  return all;
}

TEST(ThumbnailWorkerTest, EachRequestComesBackUnderItsTokenWithThePictureOfItsSize) {
  Maker maker;
  ThumbnailWorker worker(maker.make(), maker.wake());
  worker.Request(5, "abc", {3, 2});
  worker.Request(6, "bad", {1, 1});
  const auto results = TakeAtLeast(worker, maker, 2);
  ASSERT_EQ(results.size(), 2u);
  for (const auto& result : results) {
    if (result.token == 5) {
      ASSERT_TRUE(result.picture);
      EXPECT_EQ(result.picture->width, 3);
      EXPECT_EQ(result.picture->height, 2);
      EXPECT_EQ(result.picture->pixels[0], 3);
    } else {
      EXPECT_EQ(result.token, 6u);
      EXPECT_FALSE(result.picture);  // could not be read
    }
  }
}

TEST(ThumbnailWorkerTest, WhatWasAskedForLastIsMadeFirstAndACancelledRequestNever) {
  Maker maker;
  ThumbnailWorker worker(maker.make(), maker.wake());
  maker.Hold("first");
  worker.Request(1, "first", {1, 1});
  maker.WaitForStarts(1);
  // While the first is made, three more are asked for and one forgotten.
  worker.Request(2, "second", {1, 1});
  worker.Request(3, "third", {1, 1});
  worker.Request(4, "fourth", {1, 1});
  worker.Cancel(3);
  EXPECT_EQ(worker.Waiting(), 2u);
  maker.Release("first");
  TakeAtLeast(worker, maker, 3);
  EXPECT_EQ(maker.started(), (std::vector<std::string>{"first", "fourth", "second"}));
  EXPECT_EQ(worker.Waiting(), 0u);
}

TEST(ThumbnailWorkerTest, TheOwnerIsWokenOnceForResultsThatWaitTogether) {
  Maker maker;
  ThumbnailWorker worker(maker.make(), maker.wake());
  for (const char* text : {"a", "b", "c"}) maker.Hold(text);
  worker.Request(1, "a", {1, 1});
  maker.WaitForStarts(1);
  worker.Request(2, "b", {1, 1});
  maker.Release("a");
  maker.WaitForStarts(2);
  worker.Request(3, "c", {1, 1});
  maker.Release("b");
  // "c" starts once "b" is made and its result waits beside "a"'s.
  maker.WaitForStarts(3);
  EXPECT_EQ(maker.wakes(), 1);
  EXPECT_EQ(worker.TakeResults().size(), 2u);
  // Taken: the next result wakes the owner again.
  maker.Release("c");
  maker.WaitForWakes(2);
  EXPECT_EQ(worker.TakeResults().size(), 1u);
}

TEST(ThumbnailWorkerTest, StoppingWaitsOnlyForTheMakingInHandAndDropsTheRest) {
  Maker maker;
  auto worker = std::make_unique<ThumbnailWorker>(maker.make(), maker.wake());
  maker.Hold("in hand");
  worker->Request(1, "in hand", {1, 1});
  maker.WaitForStarts(1);
  for (Token token = 2; token < 50; ++token) worker->Request(token, "waiting", {1, 1});
  std::atomic<bool> stopped = false;
  std::thread stopper([&] {
    worker->Stop();
    stopped = true;
  });
  // Stop waits for the making in hand, however long it takes...
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(stopped);
  maker.Release("in hand");
  stopper.join();
  EXPECT_TRUE(stopped);
  // ...and nothing that waited was made, nor is anything left to take.
  EXPECT_EQ(maker.started().size(), 1u);
  EXPECT_EQ(worker->Waiting(), 0u);
  EXPECT_TRUE(worker->TakeResults().empty());

  // A request after stopping starts the worker again.
  const int before = maker.wakes();
  worker->Request(60, "again", {1, 1});
  maker.WaitForWakes(before + 1);
  const auto results = worker->TakeResults();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].token, 60u);
  worker.reset();  // the destructor stops an idle worker at once
}

}  // namespace
}  // namespace stw
