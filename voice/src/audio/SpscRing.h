// SpscRing: the bounded lock-free ring with one producer and one consumer that carries samples and
// mixer records between the audio callbacks and the rest of the library.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Voice {

// Head and tail run over 0 .. 2 x capacity - 1, so that full and empty differ without a spare slot.
template <class T>
class SpscRing {
public:
    explicit SpscRing(std::size_t capacity) : storage(new std::optional<T>[capacity]), capacity(capacity) {}
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    // What is still queued is released oldest first, before the storage goes.
    ~SpscRing() {
        std::size_t i = head.load(std::memory_order_relaxed);
        const std::size_t end = tail.load(std::memory_order_relaxed);
        while (i != end) {
            storage[Slot(i)].reset();
            i = Next(i);
        }
    }

    std::size_t Slot(std::size_t i) const { return i < capacity ? i : i - capacity; }
    std::size_t Next(std::size_t i) const { return i < 2 * capacity - 1 ? i + 1 : 0; }
    std::size_t Distance(std::size_t from, std::size_t to) const {
        return to >= from ? to - from : to + 2 * capacity - from;
    }

    alignas(128) std::atomic<std::size_t> head{0};
    alignas(128) std::atomic<std::size_t> tail{0};
    alignas(128) const std::unique_ptr<std::optional<T>[]> storage;
    const std::size_t capacity;
};

template <class T>
class RingProducer {
public:
    RingProducer() = default;
    explicit RingProducer(std::shared_ptr<SpscRing<T>> ring) : ring_(std::move(ring)) {}

    // The value comes back untouched when the ring is full.
    std::optional<T> Push(T value) {
        SpscRing<T>& r = *ring_;
        if (r.Distance(cachedHead_, tail_) == r.capacity) {
            cachedHead_ = r.head.load(std::memory_order_acquire);
            if (r.Distance(cachedHead_, tail_) == r.capacity)
                return std::optional<T>(std::move(value));
        }
        r.storage[r.Slot(tail_)].emplace(std::move(value));
        tail_ = r.Next(tail_);
        r.tail.store(tail_, std::memory_order_release);
        return std::nullopt;
    }

    explicit operator bool() const { return ring_ != nullptr; }
    std::size_t Capacity() const { return ring_ ? ring_->capacity : 0; }

private:
    std::shared_ptr<SpscRing<T>> ring_;
    std::size_t cachedHead_ = 0;
    std::size_t tail_ = 0;
};

template <class T>
class RingConsumer {
public:
    RingConsumer() = default;
    explicit RingConsumer(std::shared_ptr<SpscRing<T>> ring) : ring_(std::move(ring)) {}

    // The oldest value, none when the ring is empty.
    std::optional<T> Pop() {
        SpscRing<T>& r = *ring_;
        if (head_ == cachedTail_) {
            cachedTail_ = r.tail.load(std::memory_order_acquire);
            if (head_ == cachedTail_)
                return std::nullopt;
        }
        std::optional<T>& slot = r.storage[r.Slot(head_)];
        std::optional<T> value(std::move(*slot));
        slot.reset();
        head_ = r.Next(head_);
        r.head.store(head_, std::memory_order_release);
        return value;
    }

    // How many values wait, as far as the producer has published them.
    std::size_t Available() {
        if (!ring_)
            return 0;
        cachedTail_ = ring_->tail.load(std::memory_order_acquire);
        return ring_->Distance(head_, cachedTail_);
    }

    explicit operator bool() const { return ring_ != nullptr; }
    std::size_t Capacity() const { return ring_ ? ring_->capacity : 0; }

private:
    std::shared_ptr<SpscRing<T>> ring_;
    std::size_t head_ = 0;
    std::size_t cachedTail_ = 0;
};

template <class T>
struct RingEnds {
    RingProducer<T> producer;
    RingConsumer<T> consumer;
};

// The only allocation of a ring's life.
template <class T>
RingEnds<T> ring_new(std::size_t capacity) {
    if (capacity == 0)
        throw std::invalid_argument("a ring needs room for one value");
    auto ring = std::make_shared<SpscRing<T>>(capacity);
    return {RingProducer<T>(ring), RingConsumer<T>(std::move(ring))};
}

// Success is an empty result; a full ring hands the value back.
template <class T>
std::optional<T> ring_push(RingProducer<T>& producer, std::type_identity_t<T> value) {
    return producer.Push(std::move(value));
}

template <class T>
std::optional<T> ring_pop(RingConsumer<T>& consumer) {
    return consumer.Pop();
}

} // namespace Voice
