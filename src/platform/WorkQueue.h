// The platform's one queue for work done in the background: the font list
// read while the window opens, the opening's next strip decoded before its
// frame, the pictures of what follows the opening decoded ahead. Tasks wait
// in the order they came, each priority with workers of its own; one not yet
// started can be cancelled; and stopping never waits for a task in progress:
// a long decode (a hostile picture can take minutes) finishes on its own
// after the queue is gone, holding what it needs itself. The backend owns it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace qm::platform {

class WorkQueue {
public:
    // Soon: work the game will wait for before long, run at the system's
    // normal priority. Ahead: work it may never ask for, run at the lowest
    // priority, so that the game's own threads keep the processors they need.
    enum class Priority { Soon, Ahead };
    using Ticket = std::uint64_t;
    // At most `soonWorkers` threads run the tasks wanted soon, `aheadWorkers`
    // those ahead (each started when first needed). `threadEnd` runs on each
    // worker as it ends (to give back what a library keeps per thread).
    WorkQueue(int soonWorkers, int aheadWorkers, std::function<void()> threadEnd = {});
    // Stops.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Queues `task` behind the others of its priority. After a stop, or with
    // no worker for its priority (none allowed, or no thread to be had), it is
    // dropped unrun and the ticket is 0. A task must hold what it uses (it may
    // outlive the queue); an exception it lets out is dropped.
    Ticket submit(Priority priority, std::function<void()> task);
    // The same for a task with a result: the future is broken (std::future_error)
    // when the task is cancelled or dropped.
    template <class Task>
    std::future<std::invoke_result_t<Task>> run(Priority priority, Task task) {
        using Result = std::invoke_result_t<Task>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = packaged->get_future();
        submit(priority, [packaged] { (*packaged)(); });
        return result;
    }
    // Takes the task off the queue if it has not started (true); one that has
    // started or ended is left alone (false).
    bool cancel(Ticket ticket);
    // Drops every task not started and lets the workers go as they finish the
    // ones in hand, without waiting for them. Later tasks are dropped unrun.
    void stop();

private:
    struct Shared;
    static void work(const std::shared_ptr<Shared>& shared, Priority priority);

    std::shared_ptr<Shared> shared_;
};

}  // namespace qm::platform
