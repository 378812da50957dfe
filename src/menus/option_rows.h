// Layout pieces shared by the rows of the options window: the gap below a row, captions, icon
// buttons, selection marks and rows holding one centred button.
#pragma once

#include <string>

#include "core/start_script.h"
#include "menus/screen_size.h"
#include "platform/icon_slots.h"

namespace plectrum {

inline constexpr float kOptionRowGap = 0.02f;  // x H below every row

// Ends the row begun by the caller and leaves the gap below it.
inline void endOptionRow(StartScript& s) {
  s.platform.gui->endHorizontal();
  s.platform.gui->space(kOptionRowGap * screenSizeOf(s).h);
}

// A caption is a button whose click does nothing.
inline void optionCaption(StartScript& s, const std::string& text, float width, float height) {
  s.platform.gui->layoutButton(text, s.menuStyle, width, height);
}

// The selection mark where it applies, an empty caption of the same size elsewhere.
inline void optionMark(StartScript& s, bool applies, float size) {
  if (applies) {
    s.platform.gui->layoutImageButton(s.AllTextute[kIconMark], &s.menuStyle, size, size);
  } else {
    optionCaption(s, "", size, size);
  }
}

// An icon of AllTextute as a step button, 0.1 W by 0.1 H.
inline bool optionIconButton(StartScript& s, IconSlot icon) {
  auto [w, h] = screenSizeOf(s);
  return s.platform.gui->layoutImageButton(s.AllTextute[icon], &s.menuStyle, 0.1f * w, 0.1f * h);
}

// A row holding one text button, widthShare x W by 0.1 H, between flexible spaces; true when
// it is clicked.
inline bool centredButtonRow(StartScript& s, const std::string& text, float widthShare) {
  Gui& gui = *s.platform.gui;
  auto [w, h] = screenSizeOf(s);
  gui.beginHorizontal();
  gui.flexibleSpace();
  bool clicked = gui.layoutButton(text, s.emptyButton, widthShare * w, 0.1f * h);
  gui.flexibleSpace();
  endOptionRow(s);
  return clicked;
}

}  // namespace plectrum
