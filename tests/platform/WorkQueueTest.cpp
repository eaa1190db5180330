#include "platform/WorkQueue.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

using namespace qm::platform;

namespace {

// A task that stays inside its worker until the test lets it go (or, should
// the code under test wait for it, a minute passes and the test fails).
struct Held {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> left;
    std::atomic<bool> waitedOut{false};

    std::function<void()> task(const std::shared_ptr<Held>& self) {
        return [self] {
            self->entered.set_value();
            if (self->released.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
                self->waitedOut = true;
            self->left.set_value();
        };
    }
};

int niceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

}  // namespace

// Each priority's tasks run in the order they came, on workers of their own:
// work ahead is not stuck behind the work wanted soon, and runs at the
// lowest priority the system has.
TEST(WorkQueue, RunsEachPrioritysTasksInOrderOnWorkersOfItsOwn) {
    WorkQueue queue(1, 1);
    auto held = std::make_shared<Held>();
    queue.submit(WorkQueue::Priority::Soon, held->task(held));
    held->entered.get_future().wait();

    std::mutex lock;
    std::vector<int> order;
    std::vector<std::future<int>> soon;
    for (int i = 1; i <= 3; ++i) {
        soon.push_back(queue.run(WorkQueue::Priority::Soon, [&, i] {
            const std::lock_guard<std::mutex> guard(lock);
            order.push_back(i);
            return niceOfThisThread();
        }));
    }
    EXPECT_EQ(queue.run(WorkQueue::Priority::Ahead, niceOfThisThread).get(), 19);
    EXPECT_TRUE(order.empty());  // the Soon worker is still held

    held->release.set_value();
    EXPECT_EQ(soon.back().get(), niceOfThisThread());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(held->waitedOut);
}

// Only a task not yet started can be cancelled; it never runs and its result
// is broken. A priority with no workers takes no task.
TEST(WorkQueue, CancelsOnlyWhatHasNotStarted) {
    WorkQueue queue(1, 0);
    auto held = std::make_shared<Held>();
    const WorkQueue::Ticket running = queue.submit(WorkQueue::Priority::Soon, held->task(held));
    held->entered.get_future().wait();
    std::atomic<bool> ran{false};
    const WorkQueue::Ticket waiting =
        queue.submit(WorkQueue::Priority::Soon, [&ran] { ran = true; });
    std::future<int> after = queue.run(WorkQueue::Priority::Soon, [] { return 7; });

    EXPECT_FALSE(queue.cancel(running));
    EXPECT_TRUE(queue.cancel(waiting));
    EXPECT_FALSE(queue.cancel(waiting));
    held->release.set_value();
    EXPECT_EQ(after.get(), 7);  // run after where the cancelled one stood
    EXPECT_FALSE(ran);

    EXPECT_EQ(queue.submit(WorkQueue::Priority::Ahead, [] {}), 0U);
    EXPECT_THROW(queue.run(WorkQueue::Priority::Ahead, [] { return 1; }).get(), std::future_error);
}

// Stopping (the game closing) returns with a task still in hand: the tasks
// not started are dropped, later ones too, and the worker lets go of its
// thread once the task in hand ends by itself.
TEST(WorkQueue, StoppingNeverWaitsForATaskInHand) {
    auto ended = std::make_shared<std::promise<void>>();
    auto queue = std::make_unique<WorkQueue>(1, 0, [ended] { ended->set_value(); });
    auto held = std::make_shared<Held>();
    queue->submit(WorkQueue::Priority::Soon, held->task(held));
    held->entered.get_future().wait();
    std::future<int> queued = queue->run(WorkQueue::Priority::Soon, [] { return 1; });
    std::future<void> left = held->left.get_future();

    queue->stop();
    EXPECT_EQ(queue->submit(WorkQueue::Priority::Soon, [] {}), 0U);
    queue.reset();
    EXPECT_EQ(left.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_THROW(queued.get(), std::future_error);

    held->release.set_value();
    left.wait();
    ended->get_future().wait();
    EXPECT_FALSE(held->waitedOut);
}
