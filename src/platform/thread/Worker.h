#pragma once
// A worker thread running one function, for the few jobs that leave the main thread (the
// tile-model training). Decisions:
// - The function receives a std::stop_token: stopping is cooperative; request_stop() sets the
//   flag and the function checks it as often as it needs to end promptly.
// - The destructor requests a stop and joins, so a worker never outlives the object that owns
//   it and the data it works on.
// - start() refuses (returns false) while a previous function is still running or not joined.
// - ThreadPriority::Highest asks the system for the highest priority of the normal scheduler
//   (nice -20 for this thread). Real-time scheduling is not used: a compute loop at real-time
//   priority could starve the main thread and the rest of the system. Systems usually refuse
//   the request to normal users, which is not an error: the thread then runs at normal
//   priority and priority_raised() reads false.
// - An exception that escapes the function ends it and is kept: failed() and error_text() read
//   it after the end. Nothing is logged from the worker (the debug log is main-thread only).
// - Progress is shared through std::atomic fields that the owner keeps (written by the worker,
//   read by the main thread); finished() is such a flag for the end of the function.

#include <atomic>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace platform {

/// A scheduling wish for a worker.
enum class ThreadPriority { Normal, Highest };

/// One thread running one function at a time.
class Worker {
public:
    using Body = std::function<void(std::stop_token)>;

    Worker() = default;
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Starts `body` on a new thread; false (and nothing started) while one is running or unjoined.
    bool start(Body body, ThreadPriority priority = ThreadPriority::Normal);
    /// Asks the function to stop (it sees stop_requested() on its token).
    void request_stop();
    /// Waits for the function to end; does nothing when no thread is there.
    void join();
    /// request_stop() then join().
    void stop_and_join();

    /// True from start() until join() (the thread exists).
    bool joinable() const { return thread_.joinable(); }
    /// True once the function has returned or thrown.
    bool finished() const { return finished_.load(); }
    /// True when the system granted the Highest priority.
    bool priority_raised() const { return priority_raised_.load(); }
    /// True when the function ended with an exception.
    bool failed() const { return failed_.load(); }
    /// The exception's text, once finished (empty when none).
    std::string error_text() const;

private:
    void run(std::stop_token stop, Body body, ThreadPriority priority);

    std::jthread thread_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> priority_raised_{false};
    std::atomic<bool> failed_{false};
    mutable std::mutex error_mutex_;
    std::string error_text_;
};

} // namespace platform
