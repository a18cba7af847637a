// A double-ended queue and indexed list on a ring buffer that doubles when full.
//
// Element i (0 = front) lives at buffer[(offset + i) % capacity]. Indexed
// access and adding or removing at either end take constant time; a middle
// insertion or removal moves the shorter side. Elements must be default
// constructible: the buffer holds `capacity` of them. A removed element is
// moved out, leaving its slot to be overwritten later.
//
// Errors: std::out_of_range for bad indices, offsets, counts and capacities,
// std::invalid_argument for a range that does not fit, std::logic_error for
// removing from an empty deque; the messages are the ones callers log.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <typename T>
class Deque {
public:
    explicit Deque(std::int32_t capacity = 8) {
        if (capacity < 0)
            throw std::out_of_range("Capacity may not be negative.");
        buffer_.resize(static_cast<std::size_t>(capacity));
    }

    std::int32_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    bool IsReadOnly() const { return false; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(buffer_.size()); }

    // Moves the elements, front first, into a new buffer of exactly `value`.
    void SetCapacity(std::int32_t value) {
        if (value < count_)
            throw std::out_of_range("Capacity cannot be set to a value less than Count");
        if (value == Capacity())
            return;
        std::vector<T> grown(static_cast<std::size_t>(value));
        CopyToRange(std::span<T>(grown), 0, Move::Yes);
        buffer_ = std::move(grown);
        offset_ = 0;
    }

    // Offset and count become 0; the buffer and its contents stay.
    void Clear() {
        offset_ = 0;
        count_ = 0;
    }

    void AddToBack(T value) {
        EnsureCapacityForOneElement();
        DoAddToBack(std::move(value));
    }
    void AddToFront(T value) {
        EnsureCapacityForOneElement();
        DoAddToFront(std::move(value));
    }
    // The collection form: the same as inserting at Count().
    void Add(T value) { Insert(count_, std::move(value)); }

    T RemoveFromFront() {
        if (count_ == 0)
            throw std::logic_error("The deque is empty.");
        return DoRemoveFromFront();
    }
    T RemoveFromBack() {
        if (count_ == 0)
            throw std::logic_error("The deque is empty.");
        return DoRemoveFromBack();
    }

    T& operator[](std::int32_t index) {
        CheckExistingIndexArgument(count_, index);
        return DoGetItem(index);
    }
    const T& operator[](std::int32_t index) const {
        CheckExistingIndexArgument(count_, index);
        return buffer_[DequeIndexToBufferIndex(index)];
    }

    void Insert(std::int32_t index, T item) {
        CheckNewIndexArgument(count_, index);
        DoInsert(index, std::move(item));
    }
    void RemoveAt(std::int32_t index) {
        CheckExistingIndexArgument(count_, index);
        DoRemoveAt(index);
    }

    std::int32_t IndexOf(const T& item) const {
        for (std::int32_t i = 0; i < count_; ++i) {
            if (buffer_[DequeIndexToBufferIndex(i)] == item)
                return i;
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Removes the first equal element; false when there is none.
    bool Remove(const T& item) {
        const std::int32_t index = IndexOf(item);
        if (index < 0)
            return false;
        DoRemoveAt(index);
        return true;
    }

    // Copies the elements, front first, into array from arrayIndex on.
    void CopyTo(std::span<T> array, std::int32_t arrayIndex) const {
        CheckRangeArguments(static_cast<std::int32_t>(array.size()), arrayIndex, count_);
        const_cast<Deque*>(this)->CopyToRange(array, arrayIndex, Move::No);
    }

    static void CheckNewIndexArgument(std::int32_t sourceLength, std::int32_t index) {
        if (index < 0 || index > sourceLength)
            throw std::out_of_range("Invalid new index " + std::to_string(index) + " for source length " +
                                    std::to_string(sourceLength));
    }
    static void CheckExistingIndexArgument(std::int32_t sourceLength, std::int32_t index) {
        if (index < 0 || index >= sourceLength)
            throw std::out_of_range("Invalid existing index " + std::to_string(index) +
                                    " for source length " + std::to_string(sourceLength));
    }
    static void CheckRangeArguments(std::int32_t sourceLength, std::int32_t offset, std::int32_t count) {
        if (offset < 0)
            throw std::out_of_range("Invalid offset " + std::to_string(offset));
        if (count < 0)
            throw std::out_of_range("Invalid count " + std::to_string(count));
        if (sourceLength - offset < count)
            throw std::invalid_argument("Invalid offset (" + std::to_string(offset) + ") or count + (" +
                                        std::to_string(count) + ") for source length " +
                                        std::to_string(sourceLength));
    }

    // Front to back. The iterator reads position i at (offset + i) % capacity
    // when dereferenced; changes during iteration are not detected.
    template <typename Owner, typename Value>
    class BasicIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        BasicIterator() = default;
        BasicIterator(Owner* owner, std::int32_t index) : owner_(owner), index_(index) {}
        reference operator*() const { return owner_->buffer_[owner_->DequeIndexToBufferIndex(index_)]; }
        pointer operator->() const { return &**this; }
        BasicIterator& operator++() {
            ++index_;
            return *this;
        }
        BasicIterator operator++(int) {
            BasicIterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const BasicIterator& other) const { return index_ == other.index_; }

    private:
        Owner* owner_ = nullptr;
        std::int32_t index_ = 0;
    };
    using iterator = BasicIterator<Deque, T>;
    using const_iterator = BasicIterator<const Deque, const T>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, count_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

    // True when the elements wrap past the end of the buffer.
    bool IsSplit() const { return offset_ > Capacity() - count_; }
    // Where the front element lives in the buffer (tests and diagnostics).
    std::int32_t Offset() const { return offset_; }

private:
    enum class Move { No, Yes };

    // offset < capacity and index <= capacity, so one subtraction replaces
    // the modulo on this hot path.
    std::size_t DequeIndexToBufferIndex(std::int32_t index) const {
        std::int32_t slot = offset_ + index;
        if (slot >= Capacity())
            slot -= Capacity();
        return static_cast<std::size_t>(slot);
    }
    T& DoGetItem(std::int32_t index) { return buffer_[DequeIndexToBufferIndex(index)]; }

    std::int32_t PreDecrement(std::int32_t value) {
        offset_ -= value;
        if (offset_ < 0)
            offset_ += Capacity();
        return offset_;
    }
    std::int32_t PostIncrement(std::int32_t value) {
        const std::int32_t before = offset_;
        offset_ += value;
        if (offset_ >= Capacity())
            offset_ -= Capacity();
        return before;
    }

    void EnsureCapacityForOneElement() {
        if (count_ != Capacity())
            return;
        if (Capacity() > INT32_MAX / 2)
            throw std::length_error("The deque cannot grow any further.");
        SetCapacity(Capacity() == 0 ? 1 : Capacity() * 2);
    }

    void DoAddToBack(T value) {
        buffer_[DequeIndexToBufferIndex(count_)] = std::move(value);
        ++count_;
    }
    void DoAddToFront(T value) {
        buffer_[static_cast<std::size_t>(PreDecrement(1))] = std::move(value);
        ++count_;
    }
    T DoRemoveFromFront() {
        --count_;
        return std::move(buffer_[static_cast<std::size_t>(PostIncrement(1))]);
    }
    T DoRemoveFromBack() {
        T value = std::move(buffer_[DequeIndexToBufferIndex(count_ - 1)]);
        --count_;
        return value;
    }

    void DoInsert(std::int32_t index, T item) {
        EnsureCapacityForOneElement();
        if (index == 0) {
            DoAddToFront(std::move(item));
            return;
        }
        if (index == count_) {
            DoAddToBack(std::move(item));
            return;
        }
        DoInsertRange(index, std::span<T>(&item, 1));
    }

    // Room for the items must already be there.
    void DoInsertRange(std::int32_t index, std::span<T> items) {
        const auto n = static_cast<std::int32_t>(items.size());
        const std::int32_t capacity = Capacity();
        if (index < count_ / 2) {
            // Shift the front part toward the front.
            for (std::int32_t j = 0; j < index; ++j) {
                buffer_[static_cast<std::size_t>((capacity + offset_ + j - n) % capacity)] =
                    std::move(buffer_[DequeIndexToBufferIndex(j)]);
            }
            PreDecrement(n);
        } else {
            // Shift the back part toward the back, last element first.
            for (std::int32_t j = count_ - 1; j >= index; --j)
                buffer_[DequeIndexToBufferIndex(j + n)] = std::move(buffer_[DequeIndexToBufferIndex(j)]);
        }
        for (std::int32_t i = 0; i < n; ++i)
            buffer_[DequeIndexToBufferIndex(index + i)] = std::move(items[static_cast<std::size_t>(i)]);
        count_ += n;
    }

    void DoRemoveAt(std::int32_t index) {
        if (index == 0) {
            DoRemoveFromFront();
            return;
        }
        if (index == count_ - 1) {
            DoRemoveFromBack();
            return;
        }
        DoRemoveRange(index, 1);
    }

    void DoRemoveRange(std::int32_t index, std::int32_t n) {
        if (index == 0) {
            PostIncrement(n);
            count_ -= n;
            return;
        }
        if (index == count_ - n) {
            count_ -= n;
            return;
        }
        if (index + n / 2 >= count_ / 2) {
            // Close the gap from the back part.
            for (std::int32_t j = index + n; j < count_; ++j)
                buffer_[DequeIndexToBufferIndex(j - n)] = std::move(buffer_[DequeIndexToBufferIndex(j)]);
            count_ -= n;
        } else {
            // Close the gap from the front part, last of them first.
            for (std::int32_t j = index - 1; j >= 0; --j)
                buffer_[DequeIndexToBufferIndex(j + n)] = std::move(buffer_[DequeIndexToBufferIndex(j)]);
            PostIncrement(n);
            count_ -= n;
        }
    }

    // One copy when the elements do not wrap; else the part up to the end of
    // the buffer, then the rest from index 0.
    void CopyToRange(std::span<T> array, std::int32_t arrayIndex, Move move) {
        auto put = [&](std::size_t from, std::size_t length, std::size_t to) {
            auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(from);
            auto last = first + static_cast<std::ptrdiff_t>(length);
            auto out = array.begin() + static_cast<std::ptrdiff_t>(to);
            if (move == Move::Yes)
                std::move(first, last, out);
            else
                std::copy(first, last, out);
        };
        const auto start = static_cast<std::size_t>(arrayIndex);
        if (count_ == 0)
            return;
        if (IsSplit()) {
            const auto toEnd = static_cast<std::size_t>(Capacity() - offset_);
            put(static_cast<std::size_t>(offset_), toEnd, start);
            put(0, static_cast<std::size_t>(count_) - toEnd, start + toEnd);
        } else {
            put(static_cast<std::size_t>(offset_), static_cast<std::size_t>(count_), start);
        }
    }

    std::vector<T> buffer_;
    std::int32_t offset_ = 0;
    std::int32_t count_ = 0;
};
