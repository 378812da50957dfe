// The audio thread's scheduling, asked of the kernel directly: SDL asks only through rtkit,
// which many desktops (and every headless machine) do not run.
#include "desktop/audio/audio_thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace plectrum::desktop {
namespace {

// Low among real-time threads: above every ordinary thread, below the sound server's and the
// kernel's own (PipeWire and JACK run theirs at 80 and above).
constexpr int kRealTimePriority = 10;
constexpr int kBestNice = -11;  // what rtkit grants a desktop's audio threads

bool becomeRealTime() {
  sched_param param{};
  param.sched_priority = std::min(kRealTimePriority, sched_get_priority_max(SCHED_FIFO));
  // Reset on fork: nothing the audio thread might start inherits the real-time slot.
  return pthread_setschedparam(pthread_self(), SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0;
}

// kBestNice if the process may (CAP_SYS_NICE), else the lowest nice value RLIMIT_NICE allows;
// setpriority on a thread id changes that thread only.
bool raiseNice() {
  auto thread = static_cast<id_t>(syscall(SYS_gettid));
  if (setpriority(PRIO_PROCESS, thread, kBestNice) == 0) return true;
  rlimit limit{};
  if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  int lowest = 20 - static_cast<int>(limit.rlim_cur);
  return lowest < 0 && setpriority(PRIO_PROCESS, thread, lowest) == 0;
}

}  // namespace

AudioThreadPriority raiseAudioThreadPriority() {
  if (becomeRealTime()) return AudioThreadPriority::kRealTime;
  if (raiseNice()) return AudioThreadPriority::kRaisedNice;
  return AudioThreadPriority::kNormal;
}

bool realTimeAllowed() {
  bool allowed = false;
  std::thread([&allowed] { allowed = becomeRealTime(); }).join();
  return allowed;
}

const char* describe(AudioThreadPriority priority) {
  switch (priority) {
    case AudioThreadPriority::kRealTime:
      return "realtime";
    case AudioThreadPriority::kRaisedNice:
      return "nice";
    case AudioThreadPriority::kNormal:
      break;
  }
  return "normal";
}

}  // namespace plectrum::desktop
