// In-memory application, input, picker, preference store, scheduler and ad SDK.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace plectrum::fake {

// Stands in for the platform's services with plain public members: a test sets the state that the
// program reads, and reads back the calls the program made. Nothing here moves by itself. Frames
// end through endFrame(), timers run inside advance(), and the input's clock and the scheduler's
// clock are separate values that a test moves separately. The ad SDK hands its loading behaviour
// to each ad it creates and keeps a pointer to the latest.
class FakeApplication : public Application {
 public:
  FakeApplication(int width, int height) : width(width), height(height) {}
  int screenWidth() const override { return width; }
  int screenHeight() const override { return height; }
  void setResolution(int w, int h, bool fullScreen, int refreshRate) override {
    // Only notes the request; width and height stay as they are until a test changes them.
    resolutionCalls.push_back({w, h, fullScreen, refreshRate});
  }
  void setRunInBackground(bool run) override { runInBackground = run; }
  void quit() override { ++quitCount; }

  struct ResolutionCall {
    int width, height;
    bool fullScreen;
    int refreshRate;
  };
  int width;
  int height;
  bool runInBackground = false;
  int quitCount = 0;
  std::vector<ResolutionCall> resolutionCalls;
};

// Holds the input of one frame; endFrame() drops the events that last only one frame.
class FakeInput : public Input {
 public:
  int touchCount() const override { return static_cast<int>(touches.size()); }
  // at() throws std::out_of_range for an index outside the current touches.
  Touch touch(int index) const override { return touches.at(index); }
  Vec2 mousePosition() const override { return mouse; }
  bool mouseButtonDown() const override { return mouseDown; }
  bool mouseButtonUp() const override { return mouseUp; }
  bool keyDown(Key key) const override { return keysDown.count(key) > 0; }
  bool keyUp(Key key) const override { return keysUp.count(key) > 0; }
  bool isPhone() const override { return phone; }
  double seconds() const override { return now; }

  // Touches, the mouse position and the time carry over to the next frame, so a test ends a touch
  // by changing the list itself.
  void endFrame() {
    mouseDown = mouseUp = false;
    keysDown.clear();
    keysUp.clear();
  }

  std::vector<Touch> touches;
  Vec2 mouse;
  bool mouseDown = false;
  bool mouseUp = false;
  std::set<Key> keysDown;
  std::set<Key> keysUp;
  bool phone = false;
  double now = 0.0;
};

// Hits are placed at exact screen points, or over rectangles that points miss; an inactive
// object is never hit.
class FakePicker : public Picker {
 public:
  // Exact points go before areas, and within each list the earliest entry wins. An entry whose
  // object is inactive is passed over, so a later one at the same place can still be hit.
  PickHit pick(Vec2 point) override {
    ++pickCount;
    for (const auto& [where, hit] : targets) {
      if (where == point && hit.object && hit.object->activeInHierarchy()) return hit;
    }
    for (const auto& [r, object] : areas) {
      bool inside =
          point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
      if (inside && object->activeInHierarchy()) return {object, true};
    }
    return {};
  }
  bool menuControlAt(Vec2 point) override { return menuControls.count({point.x, point.y}) > 0; }
  // Keeps the bare pointer, so the object has to outlive its use by the picker.
  void place(Vec2 point, SceneObject* object, bool hasCollider = true) {
    targets.push_back({point, {object, hasCollider}});
  }

  std::vector<std::pair<Vec2, PickHit>> targets;
  std::vector<std::pair<Rect, SceneObject*>> areas;
  std::set<std::pair<float, float>> menuControls;  // points under a menu control
  int pickCount = 0;
};

// Keeps values in a map and logs the reads and writes, so a test can check which keys were touched
// as well as what they hold.
class FakePreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;

  int getInt(const std::string& key, int defaultValue) override { return get(key, defaultValue); }
  float getFloat(const std::string& key, float defaultValue) override {
    return get(key, defaultValue);
  }
  std::string getString(const std::string& key, const std::string& defaultValue) override {
    return get(key, defaultValue);
  }
  void setInt(const std::string& key, int value) override { set(key, value); }
  void setFloat(const std::string& key, float value) override { set(key, value); }
  void setString(const std::string& key, const std::string& value) override { set(key, value); }
  // Clears the values but not the logs of keys read and written.
  void deleteAll() override {
    values.clear();
    ++deleteAllCount;
  }
  // Opens a new list for the keys that follow. Writes reach values at once, so a batch groups the
  // log and holds nothing back until the commit.
  void beginBatch() override {
    ++openBatches;
    batches.emplace_back();
  }
  void commitBatch() override { --openBatches; }
  bool changesSaved() const override { return saved; }

  // Looks a key up without adding to the read log.
  bool has(const std::string& key) const { return values.count(key) > 0; }

  std::map<std::string, Value> values;
  std::vector<std::string> writtenKeys;           // in the order of the writes
  std::vector<std::vector<std::string>> batches;  // the keys written in each batch
  int openBatches = 0;
  int readCount = 0;
  std::set<std::string> readKeys;
  int deleteAllCount = 0;
  bool saved = true;  // false: the writes have not reached lasting storage yet

 private:
  template <typename T>
  T get(const std::string& key, T defaultValue) {
    // Counted before the lookup, so a read that falls back to the default is logged too.
    ++readCount;
    readKeys.insert(key);
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // The stored type must match exactly: a value written with setInt() and read with getFloat()
    // gives the default, with no conversion.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
  }
  void set(const std::string& key, Value value) {
    values[key] = std::move(value);
    writtenKeys.push_back(key);
    // Writing A, opening a batch, writing B and committing leaves A and B in writtenKeys but only
    // B in the batch.
    if (openBatches > 0) batches.back().push_back(key);
  }
};

// The platform's sound options, remembering what the controller asked for.
class FakeSoundOptions : public SoundOptions {
 public:
  void chooseGuitar(GuitarChoice choice) override { chosen.push_back(choice); }
  bool startRecording() override {
    // A failed start changes neither taking nor takes, so takes counts the starts that succeeded.
    if (!problem.empty()) return false;
    taking = true;
    ++takes;
    return true;
  }
  void stopRecording() override { taking = false; }
  bool recording() const override { return taking; }
  std::string recordingProblem() const override { return problem; }
  std::string soundOutput() const override { return output; }

  std::vector<GuitarChoice> chosen;  // every choice, in order
  bool taking = false;
  int takes = 0;
  std::string problem;  // set by a test: the next start fails with it
  std::string output;   // where the sound goes; empty for the sound card
};

// Timers driven by a manual clock.
class ManualScheduler : public Scheduler {
 public:
  void startTimer(float seconds, std::function<void()> task) override {
    // Stored as a point on the manual clock: 2 seconds asked for at time 3 is due at 5.
    timers.push_back({now + seconds, std::move(task)});
  }
  void advance(float seconds) {
    // The clock jumps to its end before any task runs, so a timer started by a task counts from
    // there. Due tasks run in the order of the list, not of their due times.
    now += seconds;
    for (size_t i = 0; i < timers.size();) {
      if (timers[i].dueAt <= now) {
        // The task leaves the list before it runs, because it may start another timer and so
        // reallocate the vector. The erase moves the next timer into slot i, hence no step
        // forward. A timer started with zero seconds runs within the same call.
        auto task = std::move(timers[i].task);
        timers.erase(timers.begin() + static_cast<long>(i));
        task();
      } else {
        ++i;
      }
    }
  }
  size_t running() const { return timers.size(); }

  struct Timer {
    float dueAt;
    std::function<void()> task;
  };
  float now = 0.0f;
  std::vector<Timer> timers;
};

class FakeInterstitial : public Interstitial {
 public:
  void load(const AdRequest&) override {
    ++loadCount;
    // With loadsAtOnce off, the ad stays unloaded until a test sets loaded itself.
    if (loadsAtOnce) loaded = true;
  }
  bool isLoaded() const override { return loaded; }
  void show() override {
    ++showCount;
    // Showing uses the ad up, so isLoaded() is false until another load.
    loaded = false;
  }

  bool loadsAtOnce = true;
  bool loaded = false;
  int loadCount = 0;
  int showCount = 0;
};

class FakeAdSdk : public AdSdk {
 public:
  void initialize(std::function<void()> onComplete) override {
    ++initializeCount;
    // Called before initialize() returns, so the completion code runs inside the caller's own
    // call.
    onComplete();
  }
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override {
    createdFor.push_back(adUnitId);
    auto created = std::make_unique<FakeInterstitial>();
    // Copied at creation; changing the SDK's flag later does not reach ads that already exist.
    created->loadsAtOnce = loadsAtOnce;
    // The caller gets the ownership, so this pointer is valid only while the caller keeps the ad.
    last = created.get();
    return created;
  }

  bool loadsAtOnce = true;
  int initializeCount = 0;
  std::vector<std::string> createdFor;
  FakeInterstitial* last = nullptr;
};

}  // namespace plectrum::fake
