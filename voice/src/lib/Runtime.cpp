// Worker threads with their name; a shutdown that never waits longer than its bound.
#include "voice/src/lib/Runtime.h"

#include <pthread.h>

namespace Voice {

namespace {

void NameThisThread(const char* name) {
#if defined(__APPLE__)
    pthread_setname_np(name);
#else
    pthread_setname_np(pthread_self(), name);
#endif
}

} // namespace

Runtime::Runtime() : work_(boost::asio::make_work_guard(io)) {}

Runtime::~Runtime() {
    for (std::thread& t : threads_)
        if (t.joinable())
            t.detach();
}

void Runtime::start(int threads, std::shared_ptr<void> keep) {
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this, keep, exits = exits_] {
            NameThisThread(ThreadName);
            try {
                io.run();
            } catch (...) {
                // A task's fault ends only this worker; the engine's own faults are caught inside.
            }
            std::lock_guard lock(exits->lock);
            ++exits->finished;
            exits->signal.notify_all();
        });
    }
}

bool Runtime::shutdown(std::chrono::steady_clock::time_point deadline) {
    work_.reset();
    io.stop();
    bool all = false;
    {
        std::unique_lock lock(exits_->lock);
        all = exits_->signal.wait_until(
            lock, deadline, [&] { return exits_->finished == static_cast<int>(threads_.size()); });
    }
    for (std::thread& t : threads_) {
        if (!t.joinable())
            continue;
        if (all)
            t.join();
        else
            t.detach(); // the process is going away; what it holds is never freed
    }
    return all;
}

} // namespace Voice
