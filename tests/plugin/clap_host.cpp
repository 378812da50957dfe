// The CLAP host: the entry, the factory and the plugin's life (init, activate, process), each
// block's events as a sorted list the plugin reads through the host's callbacks.
#include "clap_host.h"

#include <clap/plugin-factory.h>
#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "plugin/plugin_identity.h"
#include "realtime_watch.h"

namespace plectrum::plugin_test {
namespace {

// The events of one block, as the plugin reads them.
struct EventList {
  // Held by value, in the order added. The plugin gets pointers into this vector, so nothing may
  // be added once processing of the block has begun.
  std::vector<std::variant<clap_event_note_t, clap_event_midi_t, clap_event_param_value_t>> events;

  // Every event struct starts with its header, so the plugin can read the type there and cast the
  // pointer back to the full struct. The index isn't checked and must be below size().
  const clap_event_header_t* at(uint32_t index) const {
    return std::visit([](const auto& e) { return &e.header; }, events[index]);
  }
  static uint32_t size(const clap_input_events_t* list) {
    return static_cast<uint32_t>(static_cast<const EventList*>(list->ctx)->events.size());
  }
  static const clap_event_header_t* get(const clap_input_events_t* list, uint32_t index) {
    return static_cast<const EventList*>(list->ctx)->at(index);
  }
};

// The size is that of the whole event, not of the header, and the time is a frame offset within
// the block.
clap_event_header_t header(uint32_t size, uint32_t time, uint16_t type) {
  return {
      .size = size, .time = time, .space_id = CLAP_CORE_EVENT_SPACE_ID, .type = type, .flags = 0};
}

void addEvent(EventList& list, const ClapEventAt& event, uint32_t time) {
  switch (event.kind) {
    case ClapEventAt::Kind::kNoteOn:
    case ClapEventAt::Kind::kNoteOff: {
      const uint16_t type =
          event.kind == ClapEventAt::Kind::kNoteOn ? CLAP_EVENT_NOTE_ON : CLAP_EVENT_NOTE_OFF;
      // A note_id of -1 means none is given, so a note-off finds its note by port, channel and
      // key.
      list.events.emplace_back(
          clap_event_note_t{.header = header(sizeof(clap_event_note_t), time, type),
                            .note_id = -1,
                            .port_index = 0,
                            .channel = 0,
                            .key = static_cast<int16_t>(event.key),
                            .velocity = event.value});
      break;
    }
    case ClapEventAt::Kind::kMidi: {
      clap_event_midi_t midi{.header = header(sizeof(clap_event_midi_t), time, CLAP_EVENT_MIDI),
                             .port_index = 0,
                             .data = {}};
      // midi.data holds three bytes, so event.midi must not be longer.
      std::copy(event.midi.begin(), event.midi.end(), midi.data);
      list.events.emplace_back(midi);
      break;
    }
    case ClapEventAt::Kind::kParam:
      // For a parameter, event.key carries the parameter's id. The -1 fields are wildcards: the
      // value applies to the whole plugin and not to one note.
      list.events.emplace_back(clap_event_param_value_t{
          .header = header(sizeof(clap_event_param_value_t), time, CLAP_EVENT_PARAM_VALUE),
          .param_id = static_cast<clap_id>(event.key),
          .cookie = nullptr,
          .note_id = -1,
          .port_index = -1,
          .channel = -1,
          .key = -1,
          .value = event.value});
      break;
  }
}

uint32_t noEvents(const clap_input_events_t*) {
  return 0;
}
const clap_event_header_t* noEvent(const clap_input_events_t*, uint32_t) {
  return nullptr;
}
// Returning true tells the plugin that its event was taken, though it is discarded.
bool dropEvent(const clap_output_events_t*, const clap_event_header_t*) {
  return true;
}

}  // namespace

// Brings the plugin up in the order CLAP asks for: entry init, factory, create, plugin init,
// extensions, activate, start processing. A failure before activation throws; a failure to
// activate or start only leaves activated_ false.
ClapHost::ClapHost(const std::string& clapFile) {
  // Filled in before create_plugin, which receives its address. The static callbacks find this
  // object again through host_data, so it must stay at the same address while the plugin lives.
  host_ = {.clap_version = CLAP_VERSION_INIT,
           .host_data = this,
           .name = "plectrum tests",
           .vendor = "plectrum",
           .url = "",
           .version = "1",
           .get_extension = hostExtension,
           .request_restart = requestRestart,
           .request_process = requestProcess,
           .request_callback = requestCallback};
  // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test; RTLD_LOCAL
  // keeps the plugin's symbols from serving libraries loaded later.
  library_ = dlopen(clapFile.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) throw std::runtime_error(std::string("cannot open the plugin: ") + dlerror());
  entry_ = static_cast<const clap_plugin_entry_t*>(dlsym(library_, "clap_entry"));
  if (!entry_ || !entry_->init(clapFile.c_str())) throw std::runtime_error("no CLAP entry");
  const auto* factory =
      static_cast<const clap_plugin_factory_t*>(entry_->get_factory(CLAP_PLUGIN_FACTORY_ID));
  if (!factory || factory->get_plugin_count(factory) != 1)
    throw std::runtime_error("no CLAP factory with one plugin");
  plugin_ = factory->create_plugin(factory, &host_, plugin::kClapId);
  if (!plugin_ || !plugin_->init(plugin_)) throw std::runtime_error("the plugin would not init");
  params_ =
      static_cast<const clap_plugin_params_t*>(plugin_->get_extension(plugin_, CLAP_EXT_PARAMS));
  state_ = static_cast<const clap_plugin_state_t*>(plugin_->get_extension(plugin_, CLAP_EXT_STATE));
  // Promises 48 kHz and blocks of 1 to 4096 frames, so render() must not be given a blockFrames
  // above 4096.
  activated_ = plugin_->activate(plugin_, 48000, 1, 4096) && plugin_->start_processing(plugin_);
}

// Undoes the constructor's steps in reverse, since a plugin must be stopped and deactivated before
// it is destroyed, and destroyed before the entry's deinit.
ClapHost::~ClapHost() {
  if (activated_) {
    plugin_->stop_processing(plugin_);
    plugin_->deactivate(plugin_);
  }
  if (plugin_) plugin_->destroy(plugin_);
  if (entry_) entry_->deinit();
}

// Only notes the request, as it may arrive in the middle of process(); render() answers it after
// the block.
void ClapHost::requestCallback(const clap_host_t* host) {
  static_cast<ClapHost*>(host->host_data)->callbackAsked_ = true;
}

// Plays the events block by block and gathers the sound. The events must be sorted by frame,
// because next only moves forward, and those at or beyond frames are not sent.
Stereo ClapHost::render(const std::vector<ClapEventAt>& events, int64_t frames,
                        uint32_t blockFrames) {
  Stereo out;
  out.left.resize(frames);
  out.right.resize(frames);
  std::vector<float> left(blockFrames), right(blockFrames);
  float* channels[2] = {left.data(), right.data()};
  clap_audio_buffer_t output{
      .data32 = channels, .data64 = nullptr, .channel_count = 2, .latency = 0, .constant_mask = 0};
  const clap_output_events_t outEvents{.ctx = nullptr, .try_push = dropEvent};
  size_t next = 0;
  for (int64_t start = 0; start < frames; start += blockFrames) {
    // The last block may be short: 1000 frames in blocks of 256 run as 256, 256, 256 and 232.
    const auto count = static_cast<uint32_t>(std::min<int64_t>(blockFrames, frames - start));
    EventList list;
    // With blocks of 256, an event at frame 300 goes into the second block at time 44. One whose
    // frame is already past is clamped to time 0, since the offset is unsigned.
    for (; next < events.size() && events[next].frame < start + count; ++next)
      addEvent(list, events[next],
               static_cast<uint32_t>(std::max<int64_t>(events[next].frame - start, 0)));
    const clap_input_events_t inEvents{.ctx = &list,
                                       .size = list.events.empty() ? noEvents : EventList::size,
                                       .get = list.events.empty() ? noEvent : EventList::get};
    const clap_process_t process{.steady_time = start,
                                 .frames_count = count,
                                 .transport = nullptr,
                                 .audio_inputs = nullptr,
                                 .audio_outputs = &output,
                                 .audio_inputs_count = 0,
                                 .audio_outputs_count = 1,
                                 .in_events = &inEvents,
                                 .out_events = &outEvents};
    {
      // The inner braces end the watch right after process(), so the list building above and the
      // main-thread call and copying below fall outside it.
      RealtimeWatch watch;
      if (plugin_->process(plugin_, &process) == CLAP_PROCESS_ERROR)
        throw std::runtime_error("the plugin failed to process");
    }
    if (callbackAsked_) {
      // Cleared before the call, so that a new request made from on_main_thread is kept for the
      // next block.
      callbackAsked_ = false;
      plugin_->on_main_thread(plugin_);
    }
    // Copies only count frames, as the rest of the buffer is left over from an earlier block when
    // the last one is short.
    std::copy_n(left.begin(), count, out.left.begin() + start);
    std::copy_n(right.begin(), count, out.right.begin() + start);
  }
  return out;
}

std::string ClapHost::saveState() {
  std::string saved;
  const clap_ostream_t stream{
      .ctx = &saved,
      .write = [](const clap_ostream_t* s, const void* data, uint64_t size) -> int64_t {
        // Takes every chunk whole and reports its full size, so the plugin never has to retry a
        // partial write.
        static_cast<std::string*>(s->ctx)->append(static_cast<const char*>(data), size);
        return static_cast<int64_t>(size);
      }};
  if (!state_->save(plugin_, &stream)) throw std::runtime_error("the plugin would not save");
  return saved;
}

// Returns the plugin's own answer where saveState() throws, so a caller can check that a state is
// refused.
bool ClapHost::loadState(const std::string& state) {
  struct Reader {
    const std::string& text;
    size_t at = 0;
  } reader{state};
  const clap_istream_t stream{
      .ctx = &reader, .read = [](const clap_istream_t* s, void* buffer, uint64_t size) -> int64_t {
        auto* r = static_cast<Reader*>(s->ctx);
        // Hands out what is left, then 0, which marks the end of the stream. Ten bytes read
        // through an 8-byte buffer come as 8, 2 and 0.
        const size_t count = std::min<size_t>(size, r->text.size() - r->at);
        std::copy_n(r->text.data() + r->at, count, static_cast<char*>(buffer));
        r->at += count;
        return static_cast<int64_t>(count);
      }};
  return state_->load(plugin_, &stream);
}

}  // namespace plectrum::plugin_test
