// The LV2 instance's audio side and its worker: controls read each block, MIDI events played at
// their frames, and guitar or SoundFont changes rendered by the worker and handed back.
#include "plugin/lv2/lv2_guitar.h"

#include <lv2/atom/util.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/audio_format.h"

namespace plectrum::plugin {
namespace {

// What run() asks of the worker. A SoundFont's path follows the header in the same message.
struct WorkJob {
  enum class Kind : uint32_t { kGuitar, kSoundFont, kRetire } kind;
  GuitarInstrument* instrument;  // kGuitar: whose guitar; kRetire: the one to delete
  int32_t guitar;
  uint32_t pathLength;  // kSoundFont: the path's bytes after the header, without a zero
};

// What the worker hands back: an instrument rendered from a new SoundFont.
struct WorkReply {
  GuitarInstrument* instrument;
  int32_t guitar;
};

// Paths longer than this are refused; the worker's queue is small in most hosts.
constexpr uint32_t kLongestPath = 2048;

const LV2_Feature* findFeature(const LV2_Feature* const* features, const char* uri) {
  for (; features && *features; ++features)
    if (std::strcmp((*features)->URI, uri) == 0) return *features;
  return nullptr;
}

}  // namespace

Lv2Guitar* Lv2Guitar::create(double sampleRate, const LV2_Feature* const* features) {
  const LV2_Feature* map = findFeature(features, LV2_URID__map);
  const LV2_Feature* schedule = findFeature(features, LV2_WORKER__schedule);
  if (!map || !schedule) {
    std::fprintf(stderr, "plectrum: the host gives no %s\n",
                 map ? LV2_WORKER__schedule : LV2_URID__map);
    return nullptr;
  }
  if (!engine::RateConverter::accepts(sampleRate)) {
    std::fprintf(stderr, "plectrum: cannot play at %.0f Hz\n", sampleRate);
    return nullptr;
  }
  return new Lv2Guitar(sampleRate, *static_cast<const LV2_URID_Map*>(map->data),
                       *static_cast<const LV2_Worker_Schedule*>(schedule->data));
}

Lv2Guitar::Lv2Guitar(double sampleRate, const LV2_URID_Map& map,
                     const LV2_Worker_Schedule& schedule)
    : uris_(map),
      schedule_(schedule),
      converter_(sampleRate),
      instrument_(new GuitarInstrument("", GuitarChoice::kSteel)) {}

Lv2Guitar::~Lv2Guitar() {
  delete arrived_;
  delete instrument_;
}

void Lv2Guitar::connect(uint32_t port, void* data) {
  if (port == kEventsIn) {
    events_ = static_cast<const LV2_Atom_Sequence*>(data);
  } else if (port == kLeftOut) {
    left_ = static_cast<float*>(data);
  } else if (port == kRightOut) {
    right_ = static_cast<float*>(data);
  } else if (port < kLv2PortCount) {
    controls_[port - kFirstControlPort] = static_cast<const float*>(data);
  }
}

void Lv2Guitar::run(uint32_t frames) {
  takeArrived();
  applyControls();
  handleEvents(frames);
}

void Lv2Guitar::deactivate() {
  instrument_->endAllNotes();
}

void Lv2Guitar::applyControls() {
  auto value = [this](ControlId id) {
    const float* port = controls_[static_cast<int>(id)];
    return clampControl(id, port ? *port : controlInfo(id).initial);
  };
  instrument_->setCapo(static_cast<int>(value(ControlId::kCapo)));
  instrument_->setGainDb(value(ControlId::kGain));
  instrument_->setStringChoice(
      static_cast<engine::MidiStringChoice>(value(ControlId::kStringChoice)));
  instrument_->setBaseChannel(static_cast<int>(value(ControlId::kBaseChannel)));
  const int guitar = static_cast<int>(value(ControlId::kGuitar));
  if (guitar == askedGuitar_) return;
  const WorkJob job{.kind = WorkJob::Kind::kGuitar, .instrument = instrument_, .guitar = guitar};
  // A full queue: asked again at the next block.
  if (schedule_.schedule_work(schedule_.handle, sizeof job, &job) == LV2_WORKER_SUCCESS)
    askedGuitar_ = guitar;
}

// The block in pieces, each MIDI event sounding from its own frame on. The sequence is read
// through copies of its headers: Debian 12's jalv hands it over 4 bytes off the 8-byte alignment
// that atoms promise.
void Lv2Guitar::handleEvents(uint32_t frames) {
  uint32_t done = 0;
  if (events_) {
    const auto* start = reinterpret_cast<const uint8_t*>(events_);
    LV2_Atom sequence;
    std::memcpy(&sequence, start, sizeof sequence);
    const uint8_t* end = start + sizeof(LV2_Atom) + sequence.size;
    for (const uint8_t* at = start + sizeof(LV2_Atom_Sequence);
         at + sizeof(LV2_Atom_Event) <= end;) {
      LV2_Atom_Event event;
      std::memcpy(&event, at, sizeof event);
      const uint8_t* body = at + sizeof event;
      if (body + event.body.size > end) break;
      const auto frame = static_cast<uint32_t>(std::clamp<int64_t>(event.time.frames, 0, frames));
      if (frame > done) {
        converter_.render(*instrument_, left_ + done, right_ + done,
                          static_cast<int>(frame - done));
        done = frame;
      }
      if (event.body.type == uris_.midiEvent) {
        converter_.catchUp(*instrument_);
        instrument_->handleMidi(body, event.body.size);
      } else if (event.body.type == uris_.atomObject) {
        readPatchSet(at + offsetof(LV2_Atom_Event, body), sizeof(LV2_Atom) + event.body.size);
      }
      at = body + lv2_atom_pad_size(event.body.size);
    }
  }
  if (frames > done)
    converter_.render(*instrument_, left_ + done, right_ + done, static_cast<int>(frames - done));
}

// patch:Set of the SoundFont, as a host's file chooser sends it; read from an aligned copy.
void Lv2Guitar::readPatchSet(const uint8_t* atom, uint32_t size) {
  alignas(LV2_Atom_Object) uint8_t copy[sizeof(LV2_Atom_Object) + kLongestPath + 256];
  if (size > sizeof copy) return;
  std::memcpy(copy, atom, size);
  const auto* object = reinterpret_cast<const LV2_Atom_Object*>(copy);
  if (object->body.otype != uris_.patchSet) return;
  const LV2_Atom* property = nullptr;
  const LV2_Atom* value = nullptr;
  lv2_atom_object_get(object, uris_.patchProperty, &property, uris_.patchValue, &value, 0);
  if (!property || property->type != uris_.atomUrid ||
      reinterpret_cast<const LV2_Atom_URID*>(property)->body != uris_.soundFont)
    return;
  if (!value || value->type != uris_.atomPath) return;
  const char* path = static_cast<const char*>(LV2_ATOM_BODY_CONST(value));
  scheduleSoundFont(path, static_cast<uint32_t>(strnlen(path, value->size)));
}

void Lv2Guitar::scheduleSoundFont(const char* path, uint32_t length) {
  if (length > kLongestPath) return;
  alignas(WorkJob) uint8_t message[sizeof(WorkJob) + kLongestPath];
  const WorkJob job{
      .kind = WorkJob::Kind::kSoundFont, .guitar = askedGuitar_, .pathLength = length};
  std::memcpy(message, &job, sizeof job);
  std::memcpy(message + sizeof job, path, length);
  schedule_.schedule_work(schedule_.handle, sizeof job + length, message);
}

LV2_Worker_Status Lv2Guitar::work(LV2_Worker_Respond_Function respond,
                                  LV2_Worker_Respond_Handle handle, uint32_t size,
                                  const void* data) {
  WorkJob job;
  if (size < sizeof job) return LV2_WORKER_ERR_UNKNOWN;
  std::memcpy(&job, data, sizeof job);
  switch (job.kind) {
    case WorkJob::Kind::kGuitar:
      job.instrument->chooseGuitar(static_cast<GuitarChoice>(job.guitar));
      return LV2_WORKER_SUCCESS;
    case WorkJob::Kind::kRetire:
      delete job.instrument;
      return LV2_WORKER_SUCCESS;
    case WorkJob::Kind::kSoundFont: {
      if (size != sizeof job + job.pathLength) return LV2_WORKER_ERR_UNKNOWN;
      std::string path(static_cast<const char*>(data) + sizeof job, job.pathLength);
      setChosenSoundFont(path);
      const WorkReply reply{new GuitarInstrument(path, static_cast<GuitarChoice>(job.guitar)),
                            job.guitar};
      if (respond(handle, sizeof reply, &reply) == LV2_WORKER_SUCCESS) return LV2_WORKER_SUCCESS;
      delete reply.instrument;
      return LV2_WORKER_ERR_NO_SPACE;
    }
  }
  return LV2_WORKER_ERR_UNKNOWN;
}

// Audio thread: the new SoundFont's instrument takes over; the worker deletes the old one.
LV2_Worker_Status Lv2Guitar::workResponse(uint32_t size, const void* data) {
  WorkReply reply;
  if (size != sizeof reply) return LV2_WORKER_ERR_UNKNOWN;
  std::memcpy(&reply, data, sizeof reply);
  arrived_ = reply.instrument;
  arrivedGuitar_ = reply.guitar;
  takeArrived();
  return LV2_WORKER_SUCCESS;
}

// Swaps only once the old instrument's deletion is queued; while the queue is full, the new one
// waits for the next block.
void Lv2Guitar::takeArrived() {
  if (!arrived_) return;
  const WorkJob retire{.kind = WorkJob::Kind::kRetire, .instrument = instrument_};
  if (schedule_.schedule_work(schedule_.handle, sizeof retire, &retire) != LV2_WORKER_SUCCESS)
    return;
  instrument_ = arrived_;
  arrived_ = nullptr;
  // The new instrument sounds the guitar it was built with; the control is compared anew.
  askedGuitar_ = arrivedGuitar_;
}

std::string Lv2Guitar::chosenSoundFont() const {
  std::lock_guard lock(soundFontMutex_);
  return soundFont_;
}

void Lv2Guitar::setChosenSoundFont(const std::string& path) {
  std::lock_guard lock(soundFontMutex_);
  soundFont_ = path;
}

}  // namespace plectrum::plugin
