// The spectrum measures the sound tests share: an FFT and the spectral centroid, the
// amplitude-weighted mean frequency that tells a bright tone from a dark one.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace plectrum::spectrum {

// In place, radix 2; the size is a power of two.
inline void fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t length = 2; length <= n; length <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(length));
    for (size_t i = 0; i < n; i += length) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < length / 2; ++k, w *= step) {
        std::complex<double> a = x[i + k], b = x[i + k + length / 2] * w;
        x[i + k] = a + b;
        x[i + k + length / 2] = a - b;
      }
    }
  }
}

// The amplitude-weighted mean frequency of s[begin, end) between lowHz and highHz, over Hann
// windows of 4096 frames half overlapping; 0 when nothing is there.
inline double spectralCentroid(const std::vector<float>& s, size_t begin, size_t end, double rate,
                               double lowHz = 0.0,
                               double highHz = std::numeric_limits<double>::infinity()) {
  constexpr size_t kWindow = 4096;
  double weighted = 0, total = 0;
  end = std::min(end, s.size());
  for (size_t at = begin; at + kWindow <= end; at += kWindow / 2) {
    std::vector<std::complex<double>> x(kWindow);
    for (size_t i = 0; i < kWindow; ++i)
      x[i] = s[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / kWindow));
    fft(x);
    for (size_t k = 1; k < kWindow / 2; ++k) {
      double hz = static_cast<double>(k) * rate / kWindow;
      if (hz < lowHz || hz > highHz) continue;
      weighted += hz * std::abs(x[k]);
      total += std::abs(x[k]);
    }
  }
  return total > 0 ? weighted / total : 0;
}

}  // namespace plectrum::spectrum
