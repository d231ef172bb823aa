#pragma once
// A fixed-size queue for one producer thread and one consumer thread, lock
// free and allocation free after construction: the game thread talks to the
// audio thread through two of these.
#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class SpscQueue {
    static_assert(std::is_trivially_copyable_v<T>, "queue items are copied across threads");

public:
    // Room for `capacity` items, rounded up to a power of two.
    explicit SpscQueue(size_t capacity) {
        size_t size = 2;
        while (size < capacity + 1) size *= 2;
        mask_ = size - 1;
        items_ = std::make_unique<T[]>(size);
    }

    // Producer side. False when full (the item is not queued).
    bool Push(const T& item) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t next = (tail + 1) & mask_;
        if (next == head_.load(std::memory_order_acquire)) return false;
        items_[tail] = item;
        tail_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side. False when empty.
    bool Pop(T& out) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        out = items_[head];
        head_.store((head + 1) & mask_, std::memory_order_release);
        return true;
    }

    size_t Capacity() const { return mask_; }

private:
    std::unique_ptr<T[]> items_;
    size_t mask_ = 0;
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace engine
