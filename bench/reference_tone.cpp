// The smallest program that answers a press the way an instrument should, to measure plectrum
// against: a window, a sound card buffer of FRAMES (the first argument, default 512) at 48 kHz,
// and a 440 Hz tone of 100 ms started by any key press or mouse click. Between frames it waits
// on events; it draws a frame (a clear) only after an event. SIGTERM or closing the window ends
// it. scripts/measure runs it beside plectrum under the same conditions.
#include <SDL.h>
#include <SDL_opengl.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRate = 48000;
constexpr int kToneFrames = kRate / 10;

struct Tone {
  std::atomic<bool> struck{false};
  int position = kToneFrames;  // audio thread only; kToneFrames: silent
};

// Starts the tone at the first buffer after a strike, as plectrum's mixer takes its starts.
void mix(void* userdata, Uint8* stream, int length) {
  auto& tone = *static_cast<Tone*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  int frames = length / static_cast<int>(2 * sizeof(float));
  if (tone.struck.exchange(false, std::memory_order_acquire)) tone.position = 0;
  for (int i = 0; i < frames; ++i) {
    float v = 0.0f;
    if (tone.position < kToneFrames) {
      v = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440.0 * (tone.position + 0.25) / kRate));
      ++tone.position;
    }
    out[2 * i] = out[2 * i + 1] = v;
  }
}

bool strikes(const SDL_Event& event) {
  return (event.type == SDL_KEYDOWN && event.key.repeat == 0) || event.type == SDL_MOUSEBUTTONDOWN;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 512;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "reference_tone: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("reference tone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 360,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "reference_tone: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  Tone tone;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(frames);
  wanted.callback = mix;
  wanted.userdata = &tone;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    std::fprintf(stderr, "reference_tone: %s\n", SDL_GetError());
    return 1;
  }
  SDL_PauseAudioDevice(device, 0);
  bool running = true, dirty = true;
  while (running) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 500)) {
      do {
        if (strikes(event)) tone.struck.store(true, std::memory_order_release);
        if (event.type == SDL_QUIT) running = false;
        dirty = true;
      } while (SDL_PollEvent(&event));
    }
    if (dirty) {
      glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      SDL_GL_SwapWindow(window);
      dirty = false;
    }
  }
  SDL_CloseAudioDevice(device);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
