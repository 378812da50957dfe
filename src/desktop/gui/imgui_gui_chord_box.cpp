// The Dear ImGui chord box: a dark card with six strings, the fret lines (the nut heavy when the
// box starts at fret 1), a dot on each fretted string, an "x" or an "o" above the others and the
// position number beside the top row. Everything is drawn with the draw list in the text colour.
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "desktop/gui/imgui_gui.h"

namespace plectrum::desktop {

namespace {

// Where the parts of a box go inside its rectangle.
struct BoxGeometry {
  float left, right, top, bottom;  // the grid: first and last string, nut and last fret line
  float markY;                     // centre of the "x" and "o" row
  float stringGap, fretGap;
};

BoxGeometry geometryOf(const ImRect& bb, int fretRows) {
  float w = bb.GetWidth(), h = bb.GetHeight();
  BoxGeometry g;
  g.left = bb.Min.x + 0.3f * w;  // room for the position number
  g.right = bb.Max.x - 0.12f * w;
  g.top = bb.Min.y + 0.27f * h;
  g.bottom = bb.Max.y - 0.07f * h;
  g.markY = bb.Min.y + 0.14f * h;
  g.stringGap = (g.right - g.left) / 5.0f;
  g.fretGap = (g.bottom - g.top) / static_cast<float>(std::max(1, fretRows));
  return g;
}

void drawGrid(ImDrawList& list, const BoxGeometry& g, const ChordBoxView& box, ImU32 ink,
              float line) {
  for (int k = 0; k < 6; ++k) {
    float x = g.left + g.stringGap * static_cast<float>(k);
    list.AddLine(ImVec2(x, g.top), ImVec2(x, g.bottom), ink, line);
  }
  for (int row = 0; row <= box.fretRows; ++row) {
    float y = g.top + g.fretGap * static_cast<float>(row);
    list.AddLine(ImVec2(g.left, y), ImVec2(g.right, y), ink, line);
  }
  if (box.firstFret == 1) {
    float nut = std::max(2.0f, 0.35f * g.fretGap);
    list.AddRectFilled(ImVec2(g.left - 0.5f * line, g.top - nut),
                       ImVec2(g.right + 0.5f * line, g.top), ink);
  }
}

void drawMarks(ImDrawList& list, const BoxGeometry& g, const ChordBoxView& box, ImU32 ink,
               float line) {
  float mark = 0.3f * std::min(g.stringGap, g.top - g.markY + 0.5f * g.fretGap);
  float dot = 0.36f * std::min(g.stringGap, g.fretGap);
  for (int k = 0; k < 6; ++k) {
    float x = g.left + g.stringGap * static_cast<float>(k);
    int fret = box.frets[k];
    if (fret < 0) {
      list.AddLine(ImVec2(x - mark, g.markY - mark), ImVec2(x + mark, g.markY + mark), ink, line);
      list.AddLine(ImVec2(x - mark, g.markY + mark), ImVec2(x + mark, g.markY - mark), ink, line);
    } else if (fret == 0) {
      list.AddCircle(ImVec2(x, g.markY), mark, ink, 16, line);
    } else {
      float y = g.top + g.fretGap * (static_cast<float>(fret - box.firstFret) + 0.5f);
      list.AddCircleFilled(ImVec2(x, y), dot, ink, 16);
    }
  }
}

}  // namespace

void ImGuiGui::chordBox(Rect rect, const ChordBoxView& box, const GuiStyle& style) {
  if (!drawing()) return;
  ImRect bb = toScreen(rect);
  ImDrawList& list = drawList();
  const Color& c = style.textColor;
  ImU32 ink = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
  list.AddRectFilled(bb.Min, bb.Max, IM_COL32(12, 10, 14, 170), 0.08f * bb.GetHeight());
  BoxGeometry g = geometryOf(bb, box.fretRows);
  float line = std::max(1.0f, std::round(bb.GetHeight() / 70.0f));
  drawGrid(list, g, box, ink, line);
  drawMarks(list, g, box, ink, line);
  if (box.firstFret == 1) return;
  ImFont& font = fontFor(style);
  float size =
      std::min(static_cast<float>(style.fontSize > 0 ? style.fontSize : fonts_.defaultSize()),
               1.2f * g.fretGap + 4.0f);
  std::string number = std::to_string(box.firstFret);
  ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, number.c_str());
  ImVec2 at(g.left - 0.55f * g.stringGap - extent.x, g.top + 0.5f * g.fretGap - 0.5f * extent.y);
  list.AddText(&font, size, at, ink, number.c_str());
}

}  // namespace plectrum::desktop
