/*
 * Runs one function at a time on its own thread and keeps how it ended. start() launches run(),
 * which reports back through atomic flags and a mutex-guarded text. The owner polls those and must
 * join before starting again.
 */
#include "platform/thread/Worker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>

namespace platform {
namespace {

// Best effort: the strongest nice value for this thread alone (Linux applies a thread id's
// nice value to that thread). True when granted.
bool raise_to_highest() {
    auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, tid, -20) == 0;
}

} // namespace

Worker::~Worker() {
    stop_and_join();
}

bool Worker::start(Body body, ThreadPriority priority) {
    if (thread_.joinable()) return false;
    // No thread is attached here, so the old results can be cleared; clearing after the launch
    // could wipe what a quick body reported.
    finished_ = false;
    failed_ = false;
    priority_raised_ = false;
    {
        std::lock_guard lock(error_mutex_);
        error_text_.clear();
    }
    thread_ = std::jthread([this, body = std::move(body), priority](std::stop_token stop) mutable {
        run(stop, std::move(body), priority);
    });
    return true;
}

void Worker::run(std::stop_token stop, Body body, ThreadPriority priority) {
    if (priority == ThreadPriority::Highest) priority_raised_ = raise_to_highest();
    try {
        // An exception leaving a thread's function would call std::terminate, so everything is
        // caught here.
        body(stop);
    } catch (const std::exception& e) {
        std::lock_guard lock(error_mutex_);
        error_text_ = e.what();
        failed_ = true;
    } catch (...) {
        std::lock_guard lock(error_mutex_);
        error_text_ = "unknown exception";
        failed_ = true;
    }
    // Set last, so whoever sees finished() true also finds failed() and the error text settled.
    finished_ = true;
}

void Worker::request_stop() {
    thread_.request_stop();
}

void Worker::join() {
    if (thread_.joinable()) thread_.join();
}

void Worker::stop_and_join() {
    request_stop();
    join();
}

std::string Worker::error_text() const {
    std::lock_guard lock(error_mutex_);
    return error_text_;
}

} // namespace platform
