// Parsing the command line against one table of options; the same table writes --help.
#include "app/command_line.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "desktop/store/sqlite_store.h"
#include "platform/decimal_int.h"
#include "platform/strum_pattern.h"

namespace plectrum {

namespace {

using Options = CommandLineOptions;
using Action = CommandLineOptions::Action;
using Program = desktop::ProgramOptions;

// Sets an option from its value (empty for a flag); returns what is wrong with the value.
using Apply = std::function<std::string(Options&, const std::string& value)>;

// One row of the table, read by both the parser and the help writer. valueName decides how many
// arguments the option takes up: nullptr means none, anything else means a value after "=" or in
// the next argument. The parser calls apply once for each time the option is given.
struct OptionEntry {
  const char* name;
  const char* alias;      // a short form, or nullptr
  const char* valueName;  // nullptr for a flag
  const char* help;
  Apply apply;
  // The default lets most rows leave this out; it only matters where valueName is set.
  bool valueOptional = false;  // the value may be left out: "--midi-out" alone
};

// Both limits are inclusive, and the two sides share one maximum. applySize spells the same
// numbers out in its error text, so change them together.
constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;
constexpr size_t kHelpWidth = 80;  // columns of a terminal

// Help and version answer at once, so they win over anything else asked for.
int rank(Action action) {
  // Only the order of these numbers counts: ask() compares them to decide whether a later request
  // replaces an earlier one.
  switch (action) {
    case Action::Help:
      return 3;
    case Action::Version:
      return 2;
    case Action::ListChords:
    case Action::ListMidi:
      return 1;
    case Action::RunWindow:
      return 0;
  }
  return 0;
}

// The comparison is strict, so between equal ranks the first one asked for stays. "--list-chords
// --list-midi" lists chords (1 against 1), while "--version --help" ends as Help (3 beats 2).
Apply ask(Action action) {
  return [action](Options& options, const std::string&) {
    if (rank(action) > rank(options.action)) options.action = action;
    return std::string();
  };
}

// Builds the setter for an on/off option from a pointer to the member it sets. It can only switch
// the member on, so repeating the flag changes nothing.
Apply flag(bool Program::*field) {
  return [field](Options& options, const std::string&) {
    options.program.*field = true;
    return std::string();
  };
}

// An empty value, as in "--ad-unit=", is stored but also reported, and the report makes the whole
// parse fail.
Apply text(std::string Program::*field) {
  return [field](Options& options, const std::string& value) {
    options.program.*field = value;
    return std::string(value.empty() ? "an empty text" : "");
  };
}

// Only emptiness is checked here, not whether the file exists or can be opened.
Apply path(std::filesystem::path Program::*field) {
  return [field](Options& options, const std::string& value) {
    options.program.*field = value;
    return std::string(value.empty() ? "an empty path" : "");
  };
}

// Writes side only on success. The lower limit is a parameter because width and height have
// different minimums.
bool parseSide(std::string_view digits, int low, int& side) {
  std::optional<int> value = parseDecimalInt(digits);
  if (!value || *value < low || *value > kMaxSide) return false;
  side = *value;
  return true;
}

// Splits at the first "x": "1280x720" gives 1280 and 720. Both halves are checked before either is
// stored, so a bad height never leaves a new width behind.
std::string applySize(Options& options, const std::string& value) {
  size_t x = value.find('x');
  std::string_view text(value);
  int width = 0, height = 0;
  if (x == std::string::npos || !parseSide(text.substr(0, x), kMinWidth, width) ||
      !parseSide(text.substr(x + 1), kMinHeight, height)) {
    return "expected WIDTHxHEIGHT from 320x240 to 16384x16384, e.g. 1280x720";
  }
  options.program.width = width;
  options.program.height = height;
  return "";
}

// The numbers in the --audio-buffer help are plain text and can't follow the constants. Changing a
// constant stops the build here until that text is changed too.
static_assert(desktop::kRealTimeThreadBuffer == 256 && desktop::kOrdinaryThreadBuffer == 512,
              "--help names the default buffers");

std::string applyAudioBuffer(Options& options, const std::string& value) {
  std::optional<int> frames = parseDecimalInt(value);
  if (!frames || !desktop::validDeviceBuffer(*frames)) {
    return "expected a power of two from 64 to 2048 frames, e.g. 256";
  }
  options.program.audioBufferFrames = *frames;
  return "";
}

// A MIDI port for this run; no value is plectrum's own port.
Apply midiPort(std::optional<std::string> desktop::MidiOptions::*field) {
  // The optional keeps two cases apart: without the option the field is left as it was, while
  // "--midi-out" alone stores an empty string. An explicit "--midi-out=" never gets here, since
  // the parser refuses it first.
  return [field](Options& options, const std::string& value) {
    options.program.midi.*field = value;
    return std::string();
  };
}

// The names must match exactly, in lower case.
std::string applyMidiApi(Options& options, const std::string& value) {
  using desktop::MidiApi;
  if (value == "alsa") {
    options.program.midi.api = MidiApi::kAlsa;
  } else if (value == "jack") {
    options.program.midi.api = MidiApi::kJack;
  } else {
    return "expected alsa or jack";
  }
  return "";
}

std::string applyAudioApi(Options& options, const std::string& value) {
  using desktop::AudioApi;
  if (value == "sdl") {
    options.program.audioApi = AudioApi::kSdl;
  } else if (value == "jack") {
    options.program.audioApi = AudioApi::kJack;
  } else {
    return "expected sdl or jack";
  }
  return "";
}

std::string applyJackConnect(Options& options, const std::string& value) {
  if (value != "system" && value != "none") return "expected system or none";
  // Only two words get past the check above, so this gives true for "system" and false for "none".
  options.program.jackConnectPlayback = value == "system";
  return "";
}

// Both ends of the range are allowed. The message takes its limits from the constants, but the
// --tempo help states them as text and must be kept in step by hand.
std::string applyTempo(Options& options, const std::string& value) {
  std::optional<int> tempo = parseDecimalInt(value);
  if (!tempo || *tempo < kMinTempo || *tempo > kMaxTempo) {
    return "expected beats a minute from " + std::to_string(kMinTempo) + " to " +
           std::to_string(kMaxTempo) + ", e.g. 120";
  }
  options.program.tempo = *tempo;
  return "";
}

std::string applyStrumPattern(Options& options, const std::string& value) {
  ParsedStrumPattern parsed = parseStrumPattern(value);
  if (!parsed.pattern) return parsed.problem;
  // Stores the text written back from the parsed pattern, not the words as typed.
  options.program.strumPattern = strumPatternText(*parsed.pattern);
  return "";
}

// Clears only the enabled switch; ports or an API named by other options stay stored, whatever the
// order.
std::string applyNoMidi(Options& options, const std::string&) {
  options.program.midi.enabled = false;
  return "";
}

const std::vector<OptionEntry>& optionTable() {
  // Built on the first call and kept until the program ends, so the pointers findOption returns
  // stay valid. The order of the rows is the order of the help.
  static const std::vector<OptionEntry> table = {
      {"--help", "-h", nullptr, "show this help and exit", ask(Action::Help)},
      {"--version", nullptr, nullptr, "print the version and exit", ask(Action::Version)},
      {"--list-chords", nullptr, nullptr, "print the chord library with your saved edits and exit",
       ask(Action::ListChords)},
      {"--prefs", nullptr, "PATH", "settings file (default $XDG_DATA_HOME/plectrum/settings.db)",
       path(&Program::storePath)},
      {"--size", nullptr, "WxH", "window size in pixels (default 1280x720)", applySize},
      {"--fullscreen", nullptr, nullptr, "start in full screen", flag(&Program::fullscreen)},
      {"--touch", nullptr, nullptr, "touch play as on a phone; the mouse acts as one finger",
       flag(&Program::touch)},
      {"--soundfont", nullptr, "PATH", "General MIDI SoundFont for the guitar samples",
       path(&Program::soundFontPath)},
      {"--audio-buffer", nullptr, "FRAMES",
       "sound card buffer, a power of two from 64 to 2048 (default 256 where the audio thread "
       "may run real-time, else 512)",
       applyAudioBuffer},
      {"--record", nullptr, "PATH",
       "record what is played from the start into PATH (a new WAV) and a new .mid beside it",
       path(&Program::recordPath)},
      {"--no-ads", nullptr, nullptr, "show no house ads", flag(&Program::noAds)},
      {"--ad-unit", nullptr, "ID", "ad unit identifier", text(&Program::adUnitId)},
      {"--e2e-state", nullptr, "PATH", "for tests: write the program's state after every frame",
       path(&Program::e2eStatePath)},
      {"--skip-intro", nullptr, nullptr, "for tests: start at the screen after the intro",
       flag(&Program::skipIntro)},
      {"--stats", nullptr, "PATH", "write latency, frame and memory figures at exit",
       path(&Program::statsPath)},
      {"--list-midi", nullptr, nullptr, "print the MIDI ports and exit", ask(Action::ListMidi)},
      {"--midi-in", nullptr, "PORT",
       "play what a MIDI port sends (number, name or off; no PORT: own port)",
       midiPort(&desktop::MidiOptions::input), true},
      {"--midi-out", nullptr, "PORT", "send the notes played to a MIDI port (no PORT: own port)",
       midiPort(&desktop::MidiOptions::output), true},
      {"--midi-api", nullptr, "API", "alsa or jack (default: ALSA's sequencer where there is one)",
       applyMidiApi},
      {"--no-midi", nullptr, nullptr, "no MIDI this run", applyNoMidi},
      {"--audio-api", nullptr, "API",
       "sdl (default) or jack: plectrum's own JACK client, with its MIDI ports too", applyAudioApi},
      {"--jack-connect", nullptr, "WHERE",
       "with JACK, system (default: to the system's playback ports) or none", applyJackConnect},
      {"--midi-chords", nullptr, nullptr,
       "strum the chords held on MIDI input as a guitarist voices them, this run",
       flag(&Program::midiChords)},
      {"--tempo", nullptr, "BPM", "tempo of the strum pattern this run, 40 to 240", applyTempo},
      {"--strum-pattern", nullptr, "PATTERN",
       "strum pattern this run, e.g. D-DU-UDU (D down, U up, X mute, - rest; /16: sixteenths)",
       applyStrumPattern},
  };
  return table;
}

const OptionEntry* findOption(const std::string& name) {
  for (const OptionEntry& entry : optionTable()) {
    // Names must match in full; a shortened "--midi" finds nothing. The alias is tested first
    // because comparing a string with a null pointer is undefined.
    if (name == entry.name || (entry.alias && name == entry.alias)) return &entry;
  }
  return nullptr;
}

std::string failure(const std::string& what) {
  return "plectrum: " + what + "; try 'plectrum --help'";
}

}  // namespace

// Expects the arguments without the program's name, since the loop starts at index 0. It stops at
// the first error, but settings applied before it remain in the result, so callers must look at
// error first. When a value option is repeated, the last one wins.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  for (size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {  // the end of the options; the program takes no other arguments
      if (i + 1 < args.size()) parsed.error = failure("unexpected argument '" + args[i + 1] + "'");
      break;
    }
    // Only long options are split at "=". For the others npos makes substr return the whole
    // argument, so "-h=1" is looked up as it stands and is unknown.
    size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    std::string name = arg.substr(0, equals);
    const OptionEntry* entry = findOption(name);
    if (!entry) {
      // A lone "-" counts as a stray argument, not as an option.
      bool option = arg.starts_with("-") && arg != "-";
      parsed.error = failure((option ? "unknown option '" : "unexpected argument '") + name + "'");
      continue;
    }
    std::string value;
    bool given = equals != std::string::npos;  // an optional value, given though perhaps empty
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
      if (!entry->valueName) parsed.error = failure("option '" + name + "' takes no value");
    } else if (entry->valueName && entry->valueOptional) {
      // The next argument is taken only if it doesn't start with a dash: "--midi-out 2" takes 2,
      // while "--midi-out --touch" leaves --touch to be read as an option. A port name that begins
      // with a dash has to be joined with "=".
      given = i + 1 < args.size() && !args[i + 1].starts_with("-");
      if (given) value = args[++i];
    } else if (entry->valueName) {
      if (i + 1 == args.size()) {
        parsed.error = failure("option '" + name + "' needs a value (" + entry->valueName + ")");
        continue;
      }
      // A required value is taken whatever it looks like, even with a leading dash. The increment
      // keeps the loop from reading it again as an option.
      value = args[++i];
    }
    // Catches a flag that was given a value, before its apply could run.
    if (!parsed.error.empty()) continue;
    // Left out, an optional value means its default; given, it must say something.
    std::string wrong = entry->valueOptional && given && value.empty()
                            ? "an empty value"
                            : entry->apply(parsed.options, value);
    if (!wrong.empty()) {
      parsed.error = failure("bad value '" + value + "' for " + name + " (" + wrong + ")");
    }
  }
  return parsed;
}

// The help of one option in lines of at most `width` characters, broken at spaces.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    // After the last space find returns npos, which min turns into the end of the text.
    size_t end = std::min(text.find(' ', start), text.size());
    std::string word = text.substr(start, end - start);
    // The 1 is the space before the word. A word longer than the width isn't cut but gets a line
    // to itself.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string usageText() {
  auto label = [](const OptionEntry& entry) {
    // The four spaces are as wide as "-h, ", so long names line up with or without a short form.
    std::string text = entry.alias ? std::string(entry.alias) + ", " : "    ";
    text += entry.name;
    if (entry.valueName) {
      text += entry.valueOptional ? std::string(" [") + entry.valueName + "]"
                                  : std::string(" ") + entry.valueName;
    }
    return text;
  };
  // The widest label has to be known before any line is written, since it sets the column where
  // every help text starts.
  size_t widest = 0;
  for (const OptionEntry& entry : optionTable()) widest = std::max(widest, label(entry).size());
  std::string usage =
      "Usage: plectrum [OPTION]...\n"
      "A virtual six-string guitar: click a string at a fret to play it, strum stored\n"
      "chords, play notes from the keyboard, and edit a library of 2500 chords.\n\nOptions:\n";
  // Every line within 80 columns; a long help goes on under itself.
  const size_t helpColumn = 2 + widest + 2;
  for (const OptionEntry& entry : optionTable()) {
    std::string text = label(entry);
    // Pads each label to the help column. With a widest label of 27, "-h, --help" (10) gets 19
    // spaces, and 2 + 10 + 19 = 31, which is helpColumn; 49 columns are left for the help.
    std::string indent = "  " + text + std::string(widest + 2 - text.size(), ' ');
    for (const std::string& line : wrapped(entry.help, kHelpWidth - helpColumn)) {
      usage += indent + line + "\n";
      // After the first line the label gives way to blanks of the same width.
      indent = std::string(helpColumn, ' ');
    }
  }
  return usage;
}

std::string versionText() {
  // The two literals are joined at compile time, so the macro must expand to a quoted string.
  return "plectrum " PLECTRUM_VERSION;
}

std::filesystem::path storePath(const CommandLineOptions& options) {
  const std::filesystem::path& prefs = options.program.storePath;
  // An empty path stands for no --prefs, because path() refuses an empty value on the command
  // line.
  return prefs.empty() ? desktop::defaultStorePath() : prefs;
}

}  // namespace plectrum
