// A list whose storage is rented from the shared array pool of its element type.
//
// It belongs to one function and is never shared. Growth doubles the array
// (at least 4 elements); the array goes back to the pool on Release or when
// the list is destroyed, cleared first when the elements own resources so
// that the pool keeps nothing alive.
#pragma once

#include "core/ArrayPool.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
class PooledList {
public:
    PooledList() = default;
    ~PooledList() { Release(); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    std::int32_t Count() const { return count_; }
    // The rented array's length (0 before the first element).
    std::int32_t Capacity() const { return static_cast<std::int32_t>(array_.size()); }

    void Add(T item) {
        if (array_.empty() || static_cast<std::size_t>(count_) == array_.size())
            Grow();
        array_[static_cast<std::size_t>(count_++)] = std::move(item);
    }

    T& operator[](std::int32_t index) { return array_[Checked(index)]; }
    const T& operator[](std::int32_t index) const { return array_[Checked(index)]; }

    T* begin() { return array_.data(); }
    T* end() { return array_.data() + count_; }
    const T* begin() const { return array_.data(); }
    const T* end() const { return array_.data() + count_; }

    // Returns the array to the pool; the list is empty afterwards.
    void Release() {
        if (!array_.empty())
            ArrayPool<T>::Shared().Return(std::move(array_), ClearMode());
        array_ = {};
        count_ = 0;
    }

private:
    static constexpr typename ArrayPool<T>::Clear ClearMode() {
        return std::is_trivially_destructible_v<T> ? ArrayPool<T>::Clear::No : ArrayPool<T>::Clear::Yes;
    }

    std::size_t Checked(std::int32_t index) const {
        if (index < 0 || index >= count_)
            throw std::out_of_range("Invalid index " + std::to_string(index) + " for count " +
                                    std::to_string(count_));
        return static_cast<std::size_t>(index);
    }

    void Grow() {
        const std::size_t length = std::max<std::size_t>(array_.size() * 2, 4);
        std::vector<T> grown = ArrayPool<T>::Shared().Rent(length);
        std::move(array_.begin(), array_.begin() + count_, grown.begin());
        if (!array_.empty())
            ArrayPool<T>::Shared().Return(std::move(array_), ClearMode());
        array_ = std::move(grown);
    }

    std::vector<T> array_;
    std::int32_t count_ = 0;
};
