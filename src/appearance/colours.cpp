// The chord buttons' colours and the menus' text colour, laid on the scene and the styles.
#include "appearance/colours.h"

#include <array>

#include "platform/decimal_int.h"

namespace plectrum {

namespace {

// The text colours, indexed by fontCollorId; the user sees index + 1.
constexpr std::array<Color, kFontColourCount> kFontColours = {{
    {1.0f, 1.0f, 1.0f, 1.0f},                      // white
    {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},  // yellow
    {1.0f, 0.0f, 0.0f, 1.0f},                      // red
    {0.5f, 0.5f, 0.5f, 1.0f},                      // grey
    {0.0f, 1.0f, 0.0f, 1.0f},                      // green
    {0.5f, 0.5f, 0.5f, 1.0f},                      // grey again
    {0.0f, 1.0f, 1.0f, 1.0f},                      // cyan
    {0.0f, 0.0f, 1.0f, 1.0f},                      // blue
}};

}  // namespace

std::optional<int> slotColour(const StartScript& s, int slot) {
  if (slot < 0 || slot >= static_cast<int>(s.collorIds.size())) return std::nullopt;
  std::optional<int> index = parseDecimalInt(s.collorIds[slot]);
  if (!index || *index < 0 || *index >= static_cast<int>(s.chordCollors.size())) {
    return std::nullopt;
  }
  return index;
}

void StartScript::SetCollors() {
  // A slot whose entry names no palette colour keeps the texture its button has.
  for (int slot = 0; slot < kChordsPerGroup; ++slot) {
    std::optional<int> colour = slotColour(*this, slot);
    if (!colour || slot + 1 >= static_cast<int>(chordObjects.size())) continue;
    chordObjects[slot + 1]->setMainTexture(chordCollors[*colour]);
  }
}

void StartScript::SetFontsCollor() {
  SetOneFontColor(menuStyle);
  SetOneFontColor(emptyButton);
  SetOneFontColor(specialButton);
  SetOneFontColor(inputStyle);
}

void StartScript::SetOneFontColor(GuiStyle& oneStyle) {
  if (fontCollorId < 0 || fontCollorId >= static_cast<int>(kFontColours.size())) return;
  oneStyle.textColor = kFontColours[fontCollorId];
}

}  // namespace plectrum
