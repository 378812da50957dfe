// Colours and button painting; see gui_theme.h.
#include "desktop/gui/gui_theme.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace plectrum::desktop {

namespace {

// Two kinds of look are set here: applyTheme writes colours and measures into the Dear ImGui style
// once per screen height, while the paint functions draw buttons straight into a draw list.
// Painting goes through inset for the shape, roundingFor for its corners and coloursFor for the
// state of the mouse. Nothing is remembered between calls, so the caller passes hover and press
// each time.
const ImVec4 kPanel(0.08f, 0.065f, 0.05f, 0.82f);
const ImVec4 kAmber(0.95f, 0.70f, 0.35f, 1.0f);
const ImVec4 kText(0.96f, 0.93f, 0.88f, 1.0f);

ImVec4 withAlpha(ImVec4 c, float alpha) {
  return ImVec4(c.x, c.y, c.z, alpha);
}

// A value of 0 means that part is not painted.
struct ButtonColours {
  ImU32 fill;
  ImU32 border;
};

// Held is tested before hovered, because a pressed button is usually under the mouse as well.
ButtonColours coloursFor(ButtonLook look, bool hovered, bool held) {
  if (look == ButtonLook::Command) {
    if (held) return {IM_COL32(150, 100, 35, 225), IM_COL32(255, 200, 120, 230)};
    if (hovered) return {IM_COL32(62, 54, 46, 210), IM_COL32(240, 180, 90, 200)};
    return {IM_COL32(22, 20, 24, 170), IM_COL32(255, 255, 255, 50)};
  }
  if (held) return {IM_COL32(240, 170, 60, 95), IM_COL32(255, 200, 120, 200)};
  if (hovered) return {IM_COL32(255, 255, 255, 38), IM_COL32(240, 180, 90, 150)};
  return {0, 0};
}

float roundingFor(const ImRect& rect) {
  // The shorter side decides: 100 by 40 gives 8.8, while 200 by 100 would give 22 and is capped at
  // 14.
  return std::min(14.0f, 0.22f * std::min(rect.GetWidth(), rect.GetHeight()));
}

// Adjacent controls of a row keep a hairline gap although their rectangles touch.
ImRect inset(const ImRect& rect) {
  // The gap grows with the shorter side and stops at 2 pixels: a side of 20 gives 1, and from 40
  // on it stays 2.
  float by = std::min(2.0f, 0.05f * std::min(rect.GetWidth(), rect.GetHeight()));
  return ImRect(rect.Min.x + by, rect.Min.y + by, rect.Max.x - by, rect.Max.y - by);
}

}  // namespace

// Each measure is set from the height alone, not scaled from its old value, so calling this again
// after a resize does not add up. At 720 the window rounding is 18 and the smallest scroll grab
// 43.2; the lower limits take over on small screens, such as 4 instead of 2.5 at 100.
void applyTheme(ImGuiStyle& style, float screenHeight) {
  style.WindowRounding = std::max(4.0f, 0.025f * screenHeight);
  style.ChildRounding = 0.0f;
  style.FrameRounding = std::max(3.0f, 0.015f * screenHeight);
  style.ScrollbarRounding = std::max(3.0f, 0.03f * screenHeight);
  style.GrabRounding = style.ScrollbarRounding;
  style.WindowBorderSize = 1.5f;
  style.FrameBorderSize = 1.0f;
  style.GrabMinSize = std::max(10.0f, 0.06f * screenHeight);
  style.WindowPadding =
      ImVec2(std::max(4.0f, 0.015f * screenHeight), std::max(4.0f, 0.015f * screenHeight));
  ImVec4* colours = style.Colors;
  colours[ImGuiCol_Text] = kText;
  colours[ImGuiCol_WindowBg] = kPanel;
  // Fully clear, so a child area shows the panel of the window behind it.
  colours[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
  colours[ImGuiCol_Border] = withAlpha(kAmber, 0.40f);
  colours[ImGuiCol_FrameBg] = ImVec4(0.04f, 0.035f, 0.03f, 0.80f);
  colours[ImGuiCol_FrameBgHovered] = ImVec4(0.12f, 0.10f, 0.08f, 0.85f);
  colours[ImGuiCol_FrameBgActive] = ImVec4(0.16f, 0.12f, 0.08f, 0.90f);
  colours[ImGuiCol_TextSelectedBg] = withAlpha(kAmber, 0.45f);
  // Alpha 0 makes the keyboard focus frame invisible.
  colours[ImGuiCol_NavHighlight] = withAlpha(kAmber, 0.0f);
  colours[ImGuiCol_ScrollbarBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.35f);
  colours[ImGuiCol_ScrollbarGrab] = withAlpha(kAmber, 0.55f);
  colours[ImGuiCol_ScrollbarGrabHovered] = withAlpha(kAmber, 0.75f);
  colours[ImGuiCol_ScrollbarGrabActive] = withAlpha(kAmber, 0.95f);
  colours[ImGuiCol_TitleBg] = kPanel;
  colours[ImGuiCol_TitleBgActive] = kPanel;
}

void paintButton(ImDrawList& list, const ImRect& rect, ButtonLook look, bool hovered, bool held) {
  // A hidden button paints nothing even when hovered or held.
  if (look == ButtonLook::Hidden) return;
  ImRect shape = inset(rect);
  ButtonColours colours = coloursFor(look, hovered, held);
  float rounding = roundingFor(shape);
  // A flat button at rest has 0 for both colours, so neither call adds a shape to the draw list.
  if (colours.fill != 0) list.AddRectFilled(shape.Min, shape.Max, colours.fill, rounding);
  if (colours.border != 0) list.AddRect(shape.Min, shape.Max, colours.border, rounding, 0, 1.5f);
}

void paintImageFeedback(ImDrawList& list, const ImRect& rect, bool hovered, bool held) {
  // At rest the picture is left untouched.
  if (!hovered && !held) return;
  ImRect shape = inset(rect);
  float rounding = roundingFor(shape);
  // A press darkens the picture and a hover lightens it; held wins when both are true.
  ImU32 fill = held ? IM_COL32(0, 0, 0, 70) : IM_COL32(255, 255, 255, 40);
  // The fill is translucent and goes over the picture, so the caller must add the image first.
  list.AddRectFilled(shape.Min, shape.Max, fill, rounding);
  list.AddRect(shape.Min, shape.Max, IM_COL32(240, 180, 90, 190), rounding, 0, 1.5f);
}

}  // namespace plectrum::desktop
