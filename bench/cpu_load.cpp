// The busy machine scripts/measure runs the programs on with --load N: N threads that keep a
// core each busy at the ordinary priority until SIGTERM, as builds or a browser would.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> stopped{false};

void stop(int) {
  stopped.store(true);
}

void spin() {
  volatile unsigned long work = 0;
  while (!stopped.load(std::memory_order_relaxed)) work = work + 1;
}

}  // namespace

int main(int argc, char** argv) {
  int threads = argc > 1 ? std::atoi(argv[1]) : 0;
  if (threads < 1) {
    std::fprintf(stderr, "usage: cpu_load THREADS\n");
    return 2;
  }
  std::signal(SIGTERM, stop);
  std::signal(SIGINT, stop);
  std::vector<std::thread> spinners;
  for (int i = 0; i < threads; ++i) spinners.emplace_back(spin);
  for (std::thread& spinner : spinners) spinner.join();
  return 0;
}
