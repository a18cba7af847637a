// Runtime: the library's asynchronous runtime, one io_context run by named worker threads, shut
// down within a time bound.
#pragma once

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Voice {

class Runtime {
public:
    static constexpr const char* ThreadName = "vesmar-voice";

    Runtime();
    ~Runtime();

    // `keep` is held by every worker until it returns: what its tasks may touch.
    void start(int threads, std::shared_ptr<void> keep);
    // Stops the workers, waiting until the deadline; true when all of them finished. Workers still
    // running then are detached and keep what they hold.
    bool shutdown(std::chrono::steady_clock::time_point deadline);

    boost::asio::io_context io;
    std::size_t thread_count() const { return threads_.size(); }

private:
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::vector<std::thread> threads_;
    struct Exits {
        std::mutex lock;
        std::condition_variable signal;
        int finished = 0;
    };
    std::shared_ptr<Exits> exits_ = std::make_shared<Exits>();
};

} // namespace Voice
