// The two option rows of the guitar's scale: zooming out, back to 1 and in, and showing or hiding
// the zoom buttons on the play screen.
#include "core/settings_table.h"
#include "core/start_script.h"
#include "menus/option_rows.h"

namespace plectrum {

namespace {

void showZoomButtons(StartScript& s, bool show) {
  s.smallerGuitar->setActive(show);
  s.biggerGuitar->setActive(show);
  storeSettingText(s, kShowHideButtonsSetting, show ? "yes" : "no");  // the field stays
  s.mainMessage = show ? "Show\nOk" : "Hide\nOk";
}

}  // namespace

void StartScript::ChangeGuitarScale() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  gui.beginHorizontal();
  gui.flexibleSpace();
  // A larger scale shows a smaller guitar: zooming out steps the scale up.
  if (optionIconButton(*this, kIconZoomOut)) SetGuitarScale(0.1f);
  optionCaption(*this, "Guitar", 0.15f * w, 0.1f * h);
  if (optionIconButton(*this, kIconResetZoom)) {
    guitarScale = 1.0f;
    SetGuitarScale(0.0f);
  }
  optionCaption(*this, "Scale", 0.15f * w, 0.1f * h);
  if (optionIconButton(*this, kIconZoomIn)) SetGuitarScale(-0.1f);
  gui.flexibleSpace();
  endOptionRow(*this);
}

void StartScript::ShowScaleButtons() {
  Gui& gui = *platform.gui;
  auto [w, h] = screenSizeOf(*this);
  gui.beginHorizontal();
  gui.flexibleSpace();
  if (gui.layoutButton("Hide", emptyButton, 0.1f * w, 0.1f * h)) showZoomButtons(*this, false);
  gui.flexibleSpace();
  optionCaption(*this, "Scale Buttons", 0.15f * w, 0.1f * h);
  gui.flexibleSpace();
  if (gui.layoutButton("Show", emptyButton, 0.1f * w, 0.1f * h)) showZoomButtons(*this, true);
  gui.flexibleSpace();
  endOptionRow(*this);
}

}  // namespace plectrum
