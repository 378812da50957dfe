// The GUI's look: a dark, warm, translucent panel for framed windows, rounded translucent
// buttons with hover and press feedback, amber accents like a lit fretboard inlay.
#pragma once

struct ImDrawList;
struct ImGuiStyle;
struct ImRect;

namespace plectrum::desktop {

// Command: a button that looks like one (word-wrapping styles, the default image look).
// Flat: a caption that may be clicked, drawn over tiles and the guitar; no backing at rest.
// Hidden: a captionless hot area (full-screen "continue", empty list markers).
enum class ButtonLook { Command, Flat, Hidden };

// Sets Dear ImGui's colours and roundings, scaled to the screen height.
void applyTheme(ImGuiStyle& style, float screenHeight);

void paintButton(ImDrawList& list, const ImRect& rect, ButtonLook look, bool hovered, bool held);
// Feedback drawn over an image button.
void paintImageFeedback(ImDrawList& list, const ImRect& rect, bool hovered, bool held);

}  // namespace plectrum::desktop
