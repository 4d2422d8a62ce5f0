// Work shared out over threads by the batch commands: pages drawn side by side, and reports made
// side by side but written one after the other in their order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sw::batch {

// The processor cores this process may run on (as `nproc` counts them: those of its affinity
// mask, which taskset and a container's cpuset narrow), at least one.
unsigned UsableCores();

// How many threads work on `count` items: `jobs` (0: one a usable core, at most 8), never more
// than the items and never fewer than one.
unsigned WorkerCount(int jobs, std::size_t count);

// Calls each(worker, i) for every i below count, on WorkerCount(jobs, count) threads; `worker`
// numbers the thread (below that count), the calling thread being worker 0. An exception from
// `each` stops the work (no further item is begun) and the first one in the items' order is
// thrown here once every thread is done.
using EachItem = std::function<void(unsigned worker, std::size_t i)>;
void ForEachInParallel(std::size_t count, int jobs, const EachItem& each);

// Items made in parallel and handed on in order. make(worker, i, text) puts item i at the end of
// `text` (given empty, its room kept from earlier items) on the worker numbered `worker` (below
// WorkerCount(jobs, count)); take(i, text) is called on the calling thread for i = 0, 1, ...,
// each as soon as its item is made. At most `window` items (at least one a worker) are held at a
// time, so memory stays bounded however many items there are. With one worker everything runs on
// the calling thread. An exception from make or take stops the work: no further item is
// taken, and the first exception in the items' order is thrown here once every thread is done.
using MakeItem = std::function<void(unsigned worker, std::size_t i, std::string& text)>;
using TakeItem = std::function<void(std::size_t i, std::string& text)>;
void InOrderInParallel(std::size_t count, int jobs, std::size_t window, const MakeItem& make,
                       const TakeItem& take);

}  // namespace sw::batch
