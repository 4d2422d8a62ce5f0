#include "batch/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sw::batch {
namespace {

TEST(InOrderInParallel, TakesEveryItemInItsOrderWhateverOrderTheyAreMadeIn) {
  for (const int jobs : {1, 2, 5}) {
    std::vector<std::size_t> takenOrder;
    std::set<unsigned> workersSeen;
    std::mutex seenLock;
    std::atomic<int> held{0}, mostHeld{0};
    const std::size_t count = 60, window = 7;
    InOrderInParallel(
        count, jobs, window,
        [&](unsigned worker, std::size_t i, std::string& text) {
          EXPECT_TRUE(text.empty());
          EXPECT_LT(worker, WorkerCount(jobs, count));
          {
            const std::lock_guard<std::mutex> lock(seenLock);
            workersSeen.insert(worker);
          }
          // Later items are often done first.
          std::this_thread::sleep_for(std::chrono::microseconds((i * 37) % 5 * 200));
          text = "item " + std::to_string(i);
          const int now = ++held;
          int most = mostHeld;
          while (now > most && !mostHeld.compare_exchange_weak(most, now)) {
          }
        },
        [&](std::size_t i, std::string& text) {
          EXPECT_EQ(text, "item " + std::to_string(i));
          takenOrder.push_back(i);
          --held;
        });
    ASSERT_EQ(takenOrder.size(), count) << jobs;
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(takenOrder[i], i) << jobs;
    EXPECT_LE(mostHeld.load(), static_cast<int>(window)) << jobs;
    if (jobs == 1) {
      EXPECT_EQ(workersSeen, std::set<unsigned>{0});
    }
  }
}

TEST(InOrderInParallel, TheFirstFailureInTheItemsOrderComesOutAndNothingAfterItIsTaken) {
  for (const int jobs : {1, 4}) {
    std::vector<std::size_t> taken;
    try {
      InOrderInParallel(
          40, jobs, 8,
          [&](unsigned, std::size_t i, std::string& text) {
            // Item 9 fails late, item 12 early: 9 is the one reported.
            if (i == 9) {
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
              throw std::runtime_error("item 9");
            }
            if (i == 12) throw std::runtime_error("item 12");
            text = std::to_string(i);
          },
          [&](std::size_t i, std::string&) { taken.push_back(i); });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "item 9");
    }
    EXPECT_EQ(taken.size(), 9u) << jobs;

    // A failure of the taker stops the work too.
    std::atomic<int> made{0};
    EXPECT_THROW(InOrderInParallel(
                     1000, jobs, 4, [&](unsigned, std::size_t, std::string&) { ++made; },
                     [](std::size_t i, std::string&) {
                       if (i == 3) throw std::runtime_error("full");
                     }),
                 std::runtime_error);
    EXPECT_LT(made.load(), 100) << jobs;
  }
}

TEST(InOrderInParallel, WorkerCountsFollowTheJobsAndTheItems) {
  EXPECT_EQ(WorkerCount(3, 10), 3u);
  EXPECT_EQ(WorkerCount(3, 2), 2u);
  EXPECT_EQ(WorkerCount(3, 0), 1u);
  EXPECT_GE(WorkerCount(0, 100), 1u);
  EXPECT_LE(WorkerCount(0, 100), 8u);
  int calls = 0;
  InOrderInParallel(
      0, 4, 4, [&](unsigned, std::size_t, std::string&) { ++calls; },
      [&](std::size_t, std::string&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace sw::batch
