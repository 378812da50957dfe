// The strum schedule: steps at exact frames, each stroke's strings spread from its speed,
// lighter up-strokes over the top strings, damped mutes, and the metronome's click.
#include "engine/strum_scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_format.h"
#include "engine/note_velocity.h"

namespace plectrum::engine {
namespace {

constexpr int64_t kFramesPerMinute = int64_t{60} * kSampleRate;
constexpr int kFramesPerMs = kSampleRate / 1000;
constexpr int kUpStrokeStrings = 4;  // an up-stroke catches the top strings only
// and strikes them a little lighter: a share of the stroke's velocity.
constexpr float kUpStrokeTouch = 0.9f;
constexpr float kMuteTouch = 0.7f;                  // a mute is a soft, damped down-stroke
constexpr int kMuteRingFrames = 30 * kFramesPerMs;  // before the palm stops it
constexpr int kOnBeatVelocity = 104;                // a pattern's strokes, on and off the beat
constexpr int kOffBeatVelocity = 100;
constexpr int kClickFrames = 30 * kFramesPerMs;
constexpr float kClickLevel = 0.3f;
constexpr float kClickDecayFrames = 6.0f * kFramesPerMs;

}  // namespace

int64_t StrumScheduler::stepOnset(int64_t step, int tempo, int stepsPerBeat) {
  return step * kFramesPerMinute / (int64_t{tempo} * stepsPerBeat);
}

int StrumScheduler::patternSpreadFrames(int tempo, int stepsPerBeat) {
  int64_t stepFrames = kFramesPerMinute / (int64_t{tempo} * stepsPerBeat);
  return static_cast<int>(
      std::clamp<int64_t>(stepFrames / 40, 2 * kFramesPerMs, 20 * kFramesPerMs));
}

void StrumScheduler::push(const Command& command) {
  commands_.push(command);  // a full queue drops it: the hand skips a stroke, nothing waits
}

void StrumScheduler::strum(const StrumChord& chord, StrumStep stroke, StrokeTouch touch) {
  push({.kind = Kind::kStrum, .chord = chord, .stroke = stroke, .touch = touch});
}

void StrumScheduler::startPattern(const StrumPattern& pattern, int tempo, bool clickOn,
                                  const StrumChord& chord) {
  if (pattern.count < 1 || pattern.count > kMaxStrumSteps || tempo < 1) return;
  if (pattern.stepsPerBeat != 2 && pattern.stepsPerBeat != 4) return;
  push({.kind = Kind::kStart,
        .chord = chord,
        .pattern = pattern,
        .tempo = tempo,
        .clickOn = clickOn});
}

void StrumScheduler::changeChord(const StrumChord& chord) {
  push({.kind = Kind::kChord, .chord = chord});
}

void StrumScheduler::stopPattern() {
  push({.kind = Kind::kStop});
}

void StrumScheduler::apply(const Command& command) {
  switch (command.kind) {
    case Kind::kStrum:
      scheduleStroke(command.chord, command.stroke, command.touch,
                     command.touch.spreadMs * kFramesPerMs);
      break;
    case Kind::kStart:
      // A new pattern or tempo while one runs takes over at its next step, so the beat goes on.
      if (!running_) nextStepAt_ = now_;
      anchor_ = nextStepAt_;
      step_ = 0;
      running_ = true;
      pattern_ = command.pattern;
      tempo_ = command.tempo;
      clickOn_ = command.clickOn;
      chordChanged_ = chordChanged_ || command.chord != chord_;
      chord_ = command.chord;
      break;
    case Kind::kChord:
      chordChanged_ = chordChanged_ || command.chord != chord_;
      chord_ = command.chord;
      break;
    case Kind::kStop:
      running_ = false;
      pendingCount_ = 0;
      letGoAll();
      break;
  }
}

int StrumScheduler::fireDue(int limit) {
  commands_.drain([this](const Command& command) { apply(command); });
  if (running_ && nextStepAt_ <= now_) playStep();
  int64_t next = now_ + limit;
  if (running_) next = std::min(next, nextStepAt_);
  for (int i = 0; i < pendingCount_;) {
    if (pending_[i].at <= now_) {
      Pending due = pending_[i];
      pending_[i] = pending_[--pendingCount_];
      fire(due);
      continue;
    }
    next = std::min(next, pending_[i].at);
    ++i;
  }
  return static_cast<int>(std::max<int64_t>(1, next - now_));
}

// One step of the pattern, now: the chord the hand holds from this step, its stroke and the
// beat's click.
void StrumScheduler::playStep() {
  if (chordChanged_) letGoChangedStrings();
  chordChanged_ = false;
  int inBar = static_cast<int>(step_ % pattern_.count);
  bool onBeat = step_ % pattern_.stepsPerBeat == 0;
  if (clickOn_ && onBeat) startClick(inBar == 0);
  StrumStep stroke = pattern_.steps[inBar];
  if (stroke != StrumStep::kRest) {
    StrokeTouch touch{.velocity = onBeat ? kOnBeatVelocity : kOffBeatVelocity};
    scheduleStroke(chord_, stroke, touch, patternSpreadFrames(tempo_, pattern_.stepsPerBeat));
  }
  ++step_;
  nextStepAt_ = anchor_ + stepOnset(step_, tempo_, pattern_.stepsPerBeat);
}

void StrumScheduler::scheduleStroke(const StrumChord& chord, StrumStep stroke, StrokeTouch touch,
                                    int spreadFrames) {
  std::array<int, 6> strings{};
  int count = 0;
  for (int s = 1; s <= kStringCount; ++s) {
    if (chord[s] >= 0 && chord[s] < kNoteCount) strings[count++] = s;
  }
  float velocity = static_cast<float>(touch.velocity);
  if (stroke == StrumStep::kUp) {
    // From the high string down, over the top three or four.
    std::reverse(strings.begin(), strings.begin() + count);
    count = count > kUpStrokeStrings ? kUpStrokeStrings : std::min(count, 3);
    velocity *= kUpStrokeTouch;
  } else if (stroke == StrumStep::kMute) {
    velocity *= kMuteTouch;
  }
  auto struck = static_cast<uint8_t>(
      std::clamp(static_cast<int>(std::lround(velocity)), kMinVelocity, kMaxVelocity));
  for (int i = 0; i < count; ++i) {
    int64_t at = now_ + int64_t{i} * std::max(spreadFrames, 0);
    int8_t stringId = static_cast<int8_t>(strings[i]);
    int8_t noteId = static_cast<int8_t>(chord[strings[i]]);
    schedule({.at = at,
              .action = Action::kStrike,
              .stringId = stringId,
              .noteId = noteId,
              .velocity = struck});
    if (stroke == StrumStep::kMute) {
      schedule({.at = at + kMuteRingFrames,
                .action = Action::kDamp,
                .stringId = stringId,
                .noteId = noteId});
    }
  }
}

void StrumScheduler::schedule(const Pending& pending) {
  if (pending.at <= now_ || pendingCount_ == kPendingCapacity) {
    fire(pending);  // due already, or no room to wait: it sounds now rather than never
    return;
  }
  pending_[pendingCount_++] = pending;
}

// A string struck again with another note lets its old one go first, as a fretted string does.
void StrumScheduler::fire(const Pending& pending) {
  int s = pending.stringId;
  if (pending.action == Action::kDamp) {
    target_.damp(s, pending.noteId);
    if (sounding_[s] == pending.noteId) sounding_[s] = -1;
    return;
  }
  if (sounding_[s] >= 0 && sounding_[s] != pending.noteId) target_.release(s, sounding_[s]);
  target_.strike(s, pending.noteId, pending.velocity);
  sounding_[s] = pending.noteId;
}

// The fretting hand moved to another chord: the strings whose note it changed stop ringing.
void StrumScheduler::letGoChangedStrings() {
  for (int s = 1; s <= kStringCount; ++s) {
    if (sounding_[s] >= 0 && sounding_[s] != chord_[s]) {
      target_.release(s, sounding_[s]);
      sounding_[s] = -1;
    }
  }
}

void StrumScheduler::letGoAll() {
  for (int s = 1; s <= kStringCount; ++s) {
    if (sounding_[s] >= 0) target_.release(s, sounding_[s]);
    sounding_[s] = -1;
  }
}

void StrumScheduler::startClick(bool accent) {
  clickFrame_ = 0;
  clickHz_ = accent ? 1760.0f : 1320.0f;  // the bar's first beat a fifth above the others
}

void StrumScheduler::addClick(float* mono, int frames) {
  if (clickFrame_ < 0) return;
  float radiansPerFrame = 2.0f * static_cast<float>(M_PI) * clickHz_ / kSampleRate;
  int end = std::min(frames, kClickFrames - clickFrame_);
  for (int f = 0; f < end; ++f) {
    float t = static_cast<float>(clickFrame_ + f);
    mono[f] += kClickLevel * std::exp(-t / kClickDecayFrames) * std::sin(radiansPerFrame * t);
  }
  clickFrame_ += end;
  if (clickFrame_ >= kClickFrames) clickFrame_ = -1;
}

}  // namespace plectrum::engine
