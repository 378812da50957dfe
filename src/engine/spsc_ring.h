// A bounded single-producer, single-consumer queue without locks: one thread pushes, another
// pops, neither ever waits or allocates. A push into a full ring is refused, so a flood of
// input costs dropped items, never memory or time.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace plectrum::engine {

template <class Item, size_t kCapacity>
class SpscRing {
  static_assert((kCapacity & (kCapacity - 1)) == 0, "the capacity is a power of two");

 public:
  // Producer thread. False when the ring is full and the item was dropped.
  bool push(const Item& item) {
    size_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) == kCapacity) return false;
    items_[head % kCapacity] = item;
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

  // Consumer thread: visits every item pushed so far, oldest first.
  template <class Visit>
  void drain(Visit visit) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    size_t head = head_.load(std::memory_order_acquire);
    for (; tail != head; ++tail) visit(items_[tail % kCapacity]);
    tail_.store(tail, std::memory_order_release);
  }

 private:
  std::array<Item, kCapacity> items_{};
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace plectrum::engine
