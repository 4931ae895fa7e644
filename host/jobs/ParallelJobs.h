// Independent jobs on a few threads. Each thread is a worker with its own number, so that a
// worker can keep its own filter object; results are the caller's, stored by job index, so what
// is printed afterwards stays in input order.
#pragma once

#include <cstddef>
#include <functional>

// Calls body(worker, index) once for every index below `count`, taken in order by `workers`
// threads (at least one; never more than `count`); worker < workers. The first exception that a
// body throws is rethrown once every thread has ended; jobs not yet taken are then skipped, as
// they are once `stopped` says true.
void RunInParallel(size_t count, unsigned workers, const std::function<void(unsigned, size_t)>& body,
                   const std::function<bool()>& stopped = {});

// The worker count for a requested number (0: one per processor core) and a job count.
unsigned WorkerCount(unsigned requested, size_t jobs);
