/*
 * Checks the two parallel loops and the worker count that bounds them. InOrderInParallel takes a
 * maker, run on numbered workers, and a taker that receives the made strings in item order, with a
 * window limiting how many wait between the two; ForEachInParallel takes a single callback. Sleeps
 * make items finish out of order, and counts touched by the workers are atomics because callbacks
 * may overlap. The last test narrows the CPU affinity of the running thread and has to restore it.
 */
#include "batch/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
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
    // No lock guards this vector, unlike workersSeen: the test relies on calls of the taker not
    // overlapping.
    std::vector<std::size_t> takenOrder;
    std::set<unsigned> workersSeen;
    std::mutex seenLock;
    std::atomic<int> held{0}, mostHeld{0};
    // The maker's delay for items 0 to 4 is 0, 400, 800, 200 and 600 microseconds, so item 3 can
    // be ready before item 2.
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
          // Counts items made but not yet taken; the taker lowers it. A failed exchange below
          // reloads most, so the loop ends once another worker has stored a value at least as
          // high.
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
    // Items 0 to 8 come before the failing item 9 and must still reach the taker, which makes
    // nine.
    EXPECT_EQ(taken.size(), 9u) << jobs;

    // A failure of the taker stops the work too.
    std::atomic<int> made{0};
    EXPECT_THROW(InOrderInParallel(
                     1000, jobs, 4, [&](unsigned, std::size_t, std::string&) { ++made; },
                     [](std::size_t i, std::string&) {
                       if (i == 3) throw std::runtime_error("full");
                     }),
                 std::runtime_error);
    // The bound is loose on purpose of timing, yet far enough below 1000 to show that making stops
    // soon after the taker throws at item 3.
    EXPECT_LT(made.load(), 100) << jobs;
  }
}

// The count is capped by the items but stays at least 1, even for none; 0 jobs asks for the
// default, which lies between 1 and 8.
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

// Every item once, on workers numbered below the count; the first failure in the items' order
// comes out, after every item before it is done.
TEST(ForEachInParallel, DoesEveryItemOnceAndReportsTheFirstFailureInOrder) {
  for (const int jobs : {1, 3}) {
    // Atomics cannot be copied or moved, so the vector gets its full size here and must not grow.
    std::vector<std::atomic<int>> done(50);
    ForEachInParallel(done.size(), jobs, [&](unsigned worker, std::size_t i) {
      EXPECT_LT(worker, WorkerCount(jobs, done.size()));
      ++done[i];
    });
    for (std::size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i].load(), 1) << i;

    std::vector<std::atomic<int>> before(10);
    try {
      ForEachInParallel(100, jobs, [&](unsigned, std::size_t i) {
        if (i < before.size()) ++before[i];
        // Item 10 fails late, item 12 early: 10 is the one reported.
        if (i == 10) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          throw std::runtime_error("item 10");
        }
        if (i == 12) throw std::runtime_error("item 12");
      });
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "item 10") << jobs;
    }
    // Item 12 may fail while earlier items are still waiting; that must not cancel items 0 to 9.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].load(), 1) << i;
  }
}

// By default one thread a core that the process may run on: bound to one core (as taskset or a
// container's cpuset binds it), the work runs on one thread, unless --jobs asks for more.
TEST(InOrderInParallel, TheDefaultIsOneThreadForEachCoreTheProcessMayUse) {
  // Keeps the mask found at the start, both to count the cores and to restore it at the end.
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const auto cores = static_cast<unsigned>(CPU_COUNT(&all));
  EXPECT_EQ(UsableCores(), cores);
  EXPECT_EQ(WorkerCount(0, 100), std::min(8u, cores));
  cpu_set_t one;
  CPU_ZERO(&one);
  // Picks the first core from the current mask, since core 0 need not be one the process may use.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableCores(), 1u);
  EXPECT_EQ(WorkerCount(0, 100), 1u);
  EXPECT_EQ(WorkerCount(5, 100), 5u);
  // The checks since the binding are EXPECTs, so a failed one still reaches this restore and later
  // tests are not left on one core.
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
}  // namespace sw::batch
