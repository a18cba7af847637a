// A pool of reusable objects, filled with its maximum number of new objects when it is made.
//
// Free objects wait on a last-in-first-out stack. The maximum size only
// decides the first fill: an empty pool makes new objects, returned objects
// are all kept, and nothing is reset on the way back. The pool is used from
// one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class QueuedPool {
public:
    using PickAction = std::function<void(T&)>;

    explicit QueuedPool(std::int32_t maxSize, PickAction onPick = {})
        : maxSize_(maxSize), onPick_(std::move(onPick)) {
        if (maxSize > 0) {
            free_.reserve(static_cast<std::size_t>(maxSize));
            for (std::int32_t i = 0; i < maxSize; ++i)
                free_.push_back(std::make_unique<T>());
        }
    }

    std::int32_t MaxSize() const { return maxSize_; }
    std::int32_t FreeCount() const { return static_cast<std::int32_t>(free_.size()); }

    // The most recently returned free object, or a new one when none is free.
    std::unique_ptr<T> GetOne() {
        std::unique_ptr<T> result;
        if (free_.empty()) {
            result = std::make_unique<T>();
        } else {
            result = std::move(free_.back());
            free_.pop_back();
        }
        if (onPick_)
            onPick_(*result);
        return result;
    }

    // An absent object is ignored.
    void ReturnOne(std::unique_ptr<T> object) {
        if (object)
            free_.push_back(std::move(object));
    }

private:
    std::int32_t maxSize_;
    PickAction onPick_;
    std::vector<std::unique_ptr<T>> free_;
};
