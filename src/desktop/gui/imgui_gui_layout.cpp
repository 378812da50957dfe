// The Dear ImGui GUI's automatic layout: groups, spaces, layout controls and scroll views
// whose position the caller owns; see imgui_gui.h.
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "desktop/gui/gui_caption.h"
#include "desktop/gui/imgui_gui.h"

namespace plectrum::desktop {

void ImGuiGui::beginVertical() {
  layout_.beginGroup(false);
}
void ImGuiGui::endVertical() {
  layout_.endGroup();
}
void ImGuiGui::beginHorizontal() {
  layout_.beginGroup(true);
}
void ImGuiGui::endHorizontal() {
  layout_.endGroup();
}
void ImGuiGui::flexibleSpace() {
  layout_.flexibleSpace();
}
void ImGuiGui::space(float pixels) {
  layout_.space(pixels);
}

void ImGuiGui::layoutLabel(const std::string& text, const GuiStyle& style, float width,
                           float height) {
  Rect local = layout_.place(width, height);
  if (!drawing()) return;
  paintCaption(drawList(), fontFor(style), layoutRect(local), text, style, fonts_.defaultSize(),
               layout_.lastPlacedRoom());
}

bool ImGuiGui::layoutButton(const std::string& text, const GuiStyle& style, float width,
                            float height) {
  Rect local = layout_.place(width, height);
  if (!drawing()) return false;
  return captionButton(layoutRect(local), itemId('B', local), text, style,
                       layout_.lastPlacedRoom());
}

bool ImGuiGui::layoutImageButton(Texture image, const GuiStyle* style, float width, float height) {
  Rect local = layout_.place(width, height);
  if (!drawing()) return false;
  return pictureButton(layoutRect(local), itemId('I', local), image, style);
}

// The view fills the rest of its window; a bar is shown only where the content overflows
// and its size is above 0, and the child window gives it room.
ImGuiGui::OpenScroll ImGuiGui::placeView(Vec2 at, Vec2 content) {
  OpenScroll view{.viewMin = layoutRect({at.x, at.y, 0.0f, 0.0f}).Min, .content = content};
  ImGui::SetCursorScreenPos(view.viewMin);
  ImVec2 avail = ImGui::GetContentRegionAvail();
  bool vertical = false;
  bool horizontal = false;
  for (int round = 0; round < 2; ++round) {
    vertical = verticalBar_ > 0.0f && content.y > avail.y - (horizontal ? horizontalBar_ : 0.0f);
    horizontal = horizontalBar_ > 0.0f && content.x > avail.x - (vertical ? verticalBar_ : 0.0f);
  }
  view.verticalBar = vertical ? verticalBar_ : 0.0f;
  view.horizontalBar = horizontal ? horizontalBar_ : 0.0f;
  view.childSize = ImVec2(std::max(1.0f, avail.x - view.verticalBar),
                          std::max(1.0f, avail.y - view.horizontalBar));
  view.memory = itemId('s', {at.x, at.y, 0.0f, 0.0f});
  return view;
}

namespace {

// Where Dear ImGui's ScrollbarEx draws the thumb of a bar at `bar` showing `visible` of `whole`
// pixels from `position` on.
ImRect thumbRect(ImRect bar, ImGuiAxis axis, float position, float visible, float whole) {
  bar.Expand(ImVec2(-std::clamp(std::floor((bar.GetWidth() - 2.0f) * 0.5f), 0.0f, 3.0f),
                    -std::clamp(std::floor((bar.GetHeight() - 2.0f) * 0.5f), 0.0f, 3.0f)));
  float length = axis == ImGuiAxis_X ? bar.GetWidth() : bar.GetHeight();
  float thumb =
      std::clamp(length * visible / std::max(whole, 1.0f), ImGui::GetStyle().GrabMinSize, length);
  float ratio = std::clamp(position / std::max(whole - visible, 1.0f), 0.0f, 1.0f);
  float start = ratio * (length - thumb);
  if (axis == ImGuiAxis_X) {
    return ImRect(bar.Min.x + start, bar.Min.y, bar.Min.x + start + thumb, bar.Max.y);
  }
  return ImRect(bar.Min.x, bar.Min.y + start, bar.Max.x, bar.Min.y + start + thumb);
}

// How far the wheel turns a view that scrolls only sideways (a wide grid), which Dear ImGui
// would hand on to the window around it: the pointer is over the view, so it is the view that
// moves, a notch about as far as a notch moves a list.
float sidewaysWheel(const ImVec2& viewSize, Vec2 content) {
  const ImGuiIO& io = ImGui::GetIO();
  bool sidewaysOnly = content.x > viewSize.x && content.y <= viewSize.y;
  if (!sidewaysOnly || io.MouseWheel == 0.0f || !ImGui::IsWindowHovered()) return 0.0f;
  float notch = std::floor(std::min(5.0f * ImGui::GetFontSize(), viewSize.x * 0.67f));
  return -io.MouseWheel * notch;
}

}  // namespace

// The content size measured in the layout pass is declared before the child window begins,
// so a stored position far down the list applies on the very first frame. The position is
// set only when the caller changed it (or a scroll bar was dragged); otherwise the wheel's
// scrolling stands and is handed back.
Vec2 ImGuiGui::beginScrollView(Vec2 scrollPosition) {
  Vec2 at = layout_.cursor();
  Vec2 content = layout_.nextFrameSize();
  if (!drawing()) {
    scrolls_.push_back({});
    frameOrigins_.push_back(ImVec2(0.0f, 0.0f));
    layout_.beginFrame(0.0f);
    return scrollPosition;
  }
  OpenScroll view = placeView(at, content);
  ScrollMemory& memory = scrollMemory_[view.memory];
  if (!memory.seen || !(scrollPosition == memory.returned)) {
    ImGui::SetNextWindowScroll(ImVec2(scrollPosition.x, scrollPosition.y));
  } else if (memory.dragged) {
    ImGui::SetNextWindowScroll(ImVec2(memory.draggedTo.x, memory.draggedTo.y));
  }
  memory.dragged = false;
  ImGui::SetNextWindowContentSize(ImVec2(content.x, content.y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::BeginChild(view.memory, view.childSize, false, ImGuiWindowFlags_NoScrollbar);
  ImGui::PopStyleVar();
  memory.returned = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  memory.seen = true;
  if (float wheeled = sidewaysWheel(view.childSize, content); wheeled != 0.0f) {
    float most = std::max(0.0f, content.x - view.childSize.x);
    memory.dragged = true;
    memory.draggedTo = {std::clamp(memory.returned.x + wheeled, 0.0f, most), memory.returned.y};
  }
  frameOrigins_.push_back(ImGui::GetCursorScreenPos());
  layout_.beginFrame(view.childSize.x);
  scrolls_.push_back(view);
  return memory.returned;
}

void ImGuiGui::endScrollView() {
  if (scrolls_.size() <= scrollBase_) return;
  lastThumbs_.clear();
  OpenScroll view = scrolls_.back();
  scrolls_.pop_back();
  layout_.endFrame();
  frameOrigins_.pop_back();
  if (!drawing()) {
    layout_.place(0.0f, 0.0f);
    return;
  }
  ImGui::EndChild();
  scrollBars(view, scrollMemory_[view.memory]);
  layout_.place(view.childSize.x + view.verticalBar, view.childSize.y + view.horizontalBar);
}

// The bars sit beside the child window in its parent, each exactly as thick as asked; a drag
// takes effect when the view begins in the next frame.
void ImGuiGui::scrollBars(const OpenScroll& view, ScrollMemory& memory) {
  ImVec2 min = view.viewMin;
  ImVec2 size = view.childSize;
  Vec2 target = memory.returned;
  auto bar = [&](const ImRect& rect, const char* name, ImGuiAxis axis, float& position,
                 float visible, float whole) {
    auto value = static_cast<ImS64>(position);
    ImS64 before = value;
    // ScrollbarEx is no item of its own: unless its id is kept alive, Dear ImGui drops a press
    // on the thumb after one frame, and the thumb stops following the pointer.
    ImGuiID id = ImHashStr(name, 0, view.memory);
    noteControl(rect);
    ImGui::KeepAliveID(id);
    ImGui::ScrollbarEx(rect, id, axis, &value, static_cast<ImS64>(visible),
                       static_cast<ImS64>(whole), ImDrawFlags_RoundCornersAll);
    if (value != before) position = static_cast<float>(value);
    ImRect thumb = thumbRect(rect, axis, static_cast<float>(value), visible, whole);
    lastThumbs_.push_back(
        {{thumb.Min.x, thumb.Min.y, thumb.GetWidth(), thumb.GetHeight()}, axis == ImGuiAxis_Y});
  };
  if (view.verticalBar > 0.0f) {
    bar(ImRect(min.x + size.x, min.y, min.x + size.x + view.verticalBar, min.y + size.y), "vbar",
        ImGuiAxis_Y, target.y, size.y, view.content.y);
  }
  if (view.horizontalBar > 0.0f) {
    bar(ImRect(min.x, min.y + size.y, min.x + size.x, min.y + size.y + view.horizontalBar), "hbar",
        ImGuiAxis_X, target.x, size.x, view.content.x);
  }
  if (!(target == memory.returned)) {
    memory.dragged = true;
    memory.draggedTo = target;
  }
}

}  // namespace plectrum::desktop
