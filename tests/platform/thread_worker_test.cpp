// Worker threads: cooperative stop, join on destruction, progress through atomics.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/thread/Worker.h"

using platform::ThreadPriority;
using platform::Worker;

TEST(Worker, StopRequestEndsTheLoopAndJoinWaitsForIt) {
    std::atomic<int> steps{0};
    std::atomic<float> loss{1.0f};
    std::atomic<bool> saw_stop{false};
    // Declared after the atomics, so it is destroyed before them: if an ASSERT leaves the test
    // early, the destructor's join ends the lambda while the values it captured by reference still
    // exist.
    Worker w;
    ASSERT_TRUE(w.start(
        [&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                steps.fetch_add(1);
                loss.store(1.0f / static_cast<float>(steps.load()));
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            saw_stop = true;
        },
        ThreadPriority::Highest));
    while (steps.load() < 100) std::this_thread::yield(); // progress is visible on this thread
    // The count goes up before the loss is stored, so on seeing 100 the loss may still be that of
    // step 99: 1/99 is about 0.0101, well under the limit.
    EXPECT_LT(loss.load(), 0.02f);
    EXPECT_FALSE(w.finished());
    EXPECT_FALSE(w.start([](std::stop_token) {})) << "a second start while running is refused";
    w.request_stop();
    w.join();
    EXPECT_TRUE(saw_stop);
    EXPECT_TRUE(w.finished());
    EXPECT_FALSE(w.joinable());
    EXPECT_FALSE(w.failed());
    int after = steps.load();
    std::this_thread::yield();
    EXPECT_EQ(steps.load(), after) << "nothing runs after the join";
    // priority_raised() may read either way: refusal is not an error.

    EXPECT_TRUE(w.start([&](std::stop_token) { steps = -1; })) << "a joined worker can start again";
    w.join();
    EXPECT_EQ(steps.load(), -1);
}

TEST(Worker, DestructionRequestsStopAndJoins) {
    std::atomic<bool> ended{false};
    std::atomic<bool> running{false};
    {
        // The inner scope destroys the worker while both flags are still alive for its lambda and
        // for the check below.
        Worker w;
        w.start([&](std::stop_token stop) {
            running = true;
            while (!stop.stop_requested()) std::this_thread::yield();
            // Set only after the loop has seen a stop, so a true value shows that the destructor
            // both asked and waited.
            ended = true;
        });
        while (!running) std::this_thread::yield();
    }
    EXPECT_TRUE(ended);
}

TEST(Worker, AnEscapingExceptionIsKept) {
    Worker w;
    w.start([](std::stop_token) { throw std::runtime_error("weights exploded"); });
    // The join returns normally; the failure is read afterwards through failed() and error_text().
    w.join();
    EXPECT_TRUE(w.finished());
    EXPECT_TRUE(w.failed());
    EXPECT_EQ(w.error_text(), "weights exploded");
}
