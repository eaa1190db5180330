#include "platform/WorkQueue.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qm::platform {

namespace {

// The nice value of the workers that run tasks ahead: the lowest priority.
constexpr int AheadNice = 19;

std::size_t lane(WorkQueue::Priority priority) { return static_cast<std::size_t>(priority); }

}  // namespace

// What the queue and its workers share: a worker keeps it while it finishes
// a task after the queue is gone.
struct WorkQueue::Shared {
    struct Queued {
        Ticket ticket;
        std::function<void()> task;
    };
    struct Lane {
        std::deque<Queued> waiting;
        std::condition_variable ready;  // a task came, or the queue stopped
        int limit = 0;
        int started = 0;
        int idle = 0;
    };
    std::mutex lock;
    std::array<Lane, 2> lanes;
    Ticket next = 1;
    bool stopped = false;
    std::function<void()> threadEnd;
};

WorkQueue::WorkQueue(int soonWorkers, int aheadWorkers, std::function<void()> threadEnd)
    : shared_(std::make_shared<Shared>()) {
    shared_->lanes[lane(Priority::Soon)].limit = std::max(soonWorkers, 0);
    shared_->lanes[lane(Priority::Ahead)].limit = std::max(aheadWorkers, 0);
    shared_->threadEnd = std::move(threadEnd);
}

WorkQueue::~WorkQueue() { stop(); }

WorkQueue::Ticket WorkQueue::submit(Priority priority, std::function<void()> task) {
    std::unique_lock<std::mutex> held(shared_->lock);
    if (shared_->stopped) {
        held.unlock();
        return 0;  // `task` is dropped here, outside the lock
    }
    Shared::Lane& queue = shared_->lanes[lane(priority)];
    if (queue.idle == 0 && queue.started < queue.limit) {
        try {
            std::thread(work, shared_, priority).detach();
            ++queue.started;
            ++queue.idle;
        } catch (const std::system_error&) {
            // No thread to be had: the task waits for a worker already there.
        }
    }
    if (queue.started == 0) {
        held.unlock();
        return 0;  // no worker will ever run it: dropped, as after a stop
    }
    const Ticket ticket = shared_->next++;
    queue.waiting.push_back({ticket, std::move(task)});
    queue.ready.notify_one();
    return ticket;
}

bool WorkQueue::cancel(Ticket ticket) {
    std::function<void()> dropped;  // destroyed after the lock is let go
    const std::lock_guard<std::mutex> held(shared_->lock);
    for (Shared::Lane& queue : shared_->lanes) {
        const auto found =
            std::find_if(queue.waiting.begin(), queue.waiting.end(),
                         [&](const auto& queued) { return queued.ticket == ticket; });
        if (found == queue.waiting.end()) continue;
        dropped = std::move(found->task);
        queue.waiting.erase(found);
        return true;
    }
    return false;
}

void WorkQueue::stop() {
    std::vector<Shared::Queued> dropped;  // destroyed after the lock is let go
    const std::lock_guard<std::mutex> held(shared_->lock);
    shared_->stopped = true;
    for (Shared::Lane& queue : shared_->lanes) {
        std::move(queue.waiting.begin(), queue.waiting.end(), std::back_inserter(dropped));
        queue.waiting.clear();
        queue.ready.notify_all();
    }
}

// One worker: runs its priority's tasks in turn until the queue stops.
void WorkQueue::work(const std::shared_ptr<Shared>& shared, Priority priority) {
    if (priority == Priority::Ahead)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), AheadNice);
    Shared::Lane& queue = shared->lanes[lane(priority)];
    std::unique_lock<std::mutex> held(shared->lock);
    while (true) {
        queue.ready.wait(held, [&] { return shared->stopped || !queue.waiting.empty(); });
        if (shared->stopped) break;
        std::function<void()> task = std::move(queue.waiting.front().task);
        queue.waiting.pop_front();
        --queue.idle;
        held.unlock();
        try {
            task();
        } catch (...) {
            // A task reports its own failures; one let out ends nothing here.
        }
        task = nullptr;  // what it holds goes before the next one starts
        held.lock();
        ++queue.idle;
    }
    held.unlock();
    if (shared->threadEnd) shared->threadEnd();
}

}  // namespace qm::platform
