#include "batch/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace sw::batch {

unsigned UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&cores));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned WorkerCount(int jobs, std::size_t count) {
  unsigned threads = jobs > 0 ? static_cast<unsigned>(jobs) : std::min(8u, UsableCores());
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

void ForEachInParallel(std::size_t count, int jobs, const EachItem& each) {
  std::atomic<std::size_t> next{0};
  // Every item before the first that failed is done; once one fails, no later item is begun.
  std::atomic<std::size_t> firstFailed{count};
  std::mutex lock;
  std::exception_ptr failure;
  const auto work = [&](unsigned worker) {
    for (;;) {
      const std::size_t i = next++;
      if (i >= count || i > firstFailed) return;
      try {
        each(worker, i);
      } catch (...) {
        const std::lock_guard<std::mutex> held(lock);
        if (i < firstFailed) {
          firstFailed = i;
          failure = std::current_exception();
        }
      }
    }
  };
  const unsigned threads = WorkerCount(jobs, count);
  {
    Workers workers;
    for (unsigned w = 1; w < threads; ++w) workers.Start([&work, w] { work(w); });
    work(0);
  }
  if (failure) std::rethrow_exception(failure);
}

namespace {

// What the workers and the taker of InOrderInParallel share: item i is made into slot
// i % window, which is free again once item i - window has been taken.
class InOrderSlots {
 public:
  InOrderSlots(std::size_t count, std::size_t window) : count_(count), slots_(window) {}

  // Makes items until every item is claimed or the work stops.
  void Work(unsigned worker, const MakeItem& make) {
    for (std::size_t i = 0; Claim(i);) {
      Slot& slot = slots_[i % slots_.size()];
      std::exception_ptr error;
      try {
        make(worker, i, slot.text);
      } catch (...) {
        error = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> held(lock_);
        slot.error = error;
        slot.made = true;
        if (error) stop_ = true;  // every earlier item is claimed already and gets made
      }
      madeOne_.notify_one();  // only the taker waits for it
    }
  }

  // Hands every item to take in order, as soon as it is made; rethrows a worker's exception
  // when its item's turn comes.
  void TakeAll(const TakeItem& take) {
    for (Slot* slot; (slot = NextMade()) != nullptr;) {
      if (slot->error) std::rethrow_exception(slot->error);
      take(taken_, slot->text);
      slot->text.clear();
      bool wake = false;
      {
        const std::lock_guard<std::mutex> held(lock_);
        slot->made = false;
        ++taken_;
        // The workers waiting for room are woken together once half the window is free, rather
        // than one for each slot taken: a wake-up costs the taker about as much as a small write.
        wake = ++freed_ >= slots_.size() / 2;
        if (wake) freed_ = 0;
      }
      if (wake) tookOne_.notify_all();
    }
  }

  void Stop() {
    {
      const std::lock_guard<std::mutex> held(lock_);
      stop_ = true;
    }
    tookOne_.notify_all();
  }

 private:
  // A cache line each: every worker appends to its item's text, whose size lives in the slot.
  struct alignas(64) Slot {
    std::string text;
    bool made = false;
    std::exception_ptr error;
  };

  bool Claim(std::size_t& i) {
    std::unique_lock<std::mutex> held(lock_);
    tookOne_.wait(held, [&] { return stop_ || next_ >= count_ || next_ < taken_ + slots_.size(); });
    if (stop_ || next_ >= count_) return false;
    i = next_++;
    return true;
  }

  // The slot of the next item to take once it is made; nullptr when every item is taken or the
  // work stopped before the item was made.
  Slot* NextMade() {
    std::unique_lock<std::mutex> held(lock_);
    if (taken_ >= count_) return nullptr;
    Slot& slot = slots_[taken_ % slots_.size()];
    if (!slot.made && freed_ > 0) {
      // Before the taker waits, every slot it freed is offered to the workers.
      freed_ = 0;
      tookOne_.notify_all();
    }
    madeOne_.wait(held, [&] { return slot.made || (stop_ && taken_ >= next_); });
    return slot.made ? &slot : nullptr;
  }

  const std::size_t count_;
  std::vector<Slot> slots_;
  std::mutex lock_;
  std::condition_variable madeOne_, tookOne_;
  std::size_t next_ = 0;   // the first item nobody has claimed
  std::size_t taken_ = 0;  // the items handed to take
  std::size_t freed_ = 0;  // the slots freed since the waiting workers were last woken
  bool stop_ = false;
};

}  // namespace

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
  InOrderSlots slots(count, std::max<std::size_t>(window, threads));
  std::exception_ptr failure;
  {
    Workers workers;
    try {
      for (unsigned w = 0; w < threads; ++w)
        workers.Start([&slots, &make, w] { slots.Work(w, make); });
      slots.TakeAll(take);
    } catch (...) {
      failure = std::current_exception();
    }
    slots.Stop();
    workers.Join();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace sw::batch
