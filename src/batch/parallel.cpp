#include "batch/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace sw::batch {

unsigned WorkerCount(int jobs, std::size_t count) {
  unsigned threads =
      jobs > 0 ? static_cast<unsigned>(jobs) : std::min(8u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
  return std::max(1u, threads);
}

namespace {

// Threads started one by one and all joined on the way out, also when starting one fails.
class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() { Join(); }
  template <typename Work>
  void Start(Work work) {
    threads_.emplace_back(std::move(work));
  }
  void Join() {
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  std::vector<std::thread> threads_;
};

}  // namespace

void ForEachInParallel(std::size_t count, int jobs, const std::function<void(std::size_t)>& each) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) each(i);
  };
  const unsigned threads = WorkerCount(jobs, count);
  Workers workers;
  for (unsigned j = 1; j < threads; ++j) workers.Start(work);
  work();
  workers.Join();
}

void InOrderInParallel(std::size_t count, int jobs, std::size_t window, const MakeItem& make,
                       const TakeItem& take) {
  const unsigned threads = WorkerCount(jobs, count);
  if (threads <= 1) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      text.clear();
      make(0, i, text);
      take(i, text);
    }
    return;
  }
  window = std::max<std::size_t>(window, threads);

  // A cache line each: every worker appends to its item's text, whose size lives in the slot.
  struct alignas(64) Slot {
    std::string text;
    bool made = false;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(window);  // item i in slot i % window
  std::mutex lock;
  std::condition_variable madeOne, tookOne;
  std::size_t next = 0;   // the first item nobody has claimed
  std::size_t taken = 0;  // the items handed to take
  bool stop = false;

  const auto work = [&](unsigned worker) {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> held(lock);
        // Item i's slot is free once item i - window has been taken.
        tookOne.wait(held, [&] { return stop || next >= count || next < taken + window; });
        if (stop || next >= count) return;
        i = next++;
      }
      Slot& slot = slots[i % window];
      std::exception_ptr error;
      try {
        make(worker, i, slot.text);
      } catch (...) {
        error = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> held(lock);
        slot.error = error;
        slot.made = true;
        if (error) stop = true;  // every earlier item is claimed already and gets made
      }
      madeOne.notify_all();
    }
  };

  std::exception_ptr failure;
  {
    Workers workers;
    const auto stopAll = [&] {
      {
        const std::lock_guard<std::mutex> held(lock);
        stop = true;
      }
      tookOne.notify_all();
    };
    try {
      for (unsigned w = 0; w < threads; ++w) workers.Start([&work, w] { work(w); });
      while (taken < count) {
        Slot* slot = nullptr;
        {
          std::unique_lock<std::mutex> held(lock);
          madeOne.wait(held, [&] { return slots[taken % window].made || (stop && taken >= next); });
          if (!slots[taken % window].made) break;
          slot = &slots[taken % window];
        }
        if (slot->error) std::rethrow_exception(slot->error);
        take(taken, slot->text);
        slot->text.clear();
        {
          const std::lock_guard<std::mutex> held(lock);
          slot->made = false;
          ++taken;
        }
        tookOne.notify_all();
      }
    } catch (...) {
      failure = std::current_exception();
    }
    stopAll();
    workers.Join();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace sw::batch
