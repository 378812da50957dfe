// plectrum: the command line and the program's start.
#include <cstdio>

int main() {
  std::puts("plectrum " PLECTRUM_VERSION);
  return 0;
}
