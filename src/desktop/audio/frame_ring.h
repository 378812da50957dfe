// A lock-free ring of samples from one producer thread (the audio thread) to one consumer (a
// writer thread). Neither side ever waits: a push into a full ring keeps what fits.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace plectrum::desktop {

class FrameRing {
 public:
  explicit FrameRing(size_t capacity) : buffer_(capacity + 1) {}

  // Producer: copies up to `count` values in; returns how many fitted.
  size_t push(const float* values, size_t count) {
    size_t head = head_.load(std::memory_order_relaxed);
    size_t tail = tail_.load(std::memory_order_acquire);
    size_t room = (tail + buffer_.size() - head - 1) % buffer_.size();
    size_t n = count < room ? count : room;
    for (size_t i = 0; i < n; ++i) buffer_[(head + i) % buffer_.size()] = values[i];
    head_.store((head + n) % buffer_.size(), std::memory_order_release);
    return n;
  }

  // Consumer: moves up to `count` values out; returns how many there were.
  size_t pop(float* values, size_t count) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    size_t head = head_.load(std::memory_order_acquire);
    size_t held = (head + buffer_.size() - tail) % buffer_.size();
    size_t n = count < held ? count : held;
    for (size_t i = 0; i < n; ++i) values[i] = buffer_[(tail + i) % buffer_.size()];
    tail_.store((tail + n) % buffer_.size(), std::memory_order_release);
    return n;
  }

 private:
  std::vector<float> buffer_;
  std::atomic<size_t> head_{0};  // next slot the producer writes
  std::atomic<size_t> tail_{0};  // next slot the consumer reads
};

}  // namespace plectrum::desktop
