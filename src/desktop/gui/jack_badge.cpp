// The JACK note: a rounded box at the top of the window on the foreground list.
#include "desktop/gui/jack_badge.h"

#include <imgui.h>

#include <cfloat>

namespace plectrum::desktop {

bool JackBadge::update(bool serverGone) {
  bool changed = serverGone != shown_;
  shown_ = serverGone;
  return changed;
}

void JackBadge::draw(float screenWidth, float, ImFont* font) const {
  if (!shown_) return;
  if (!font) font = ImGui::GetFont();
  const float size = font->FontSize;
  const float pad = size * 0.5f;
  const float wrap = screenWidth * 0.8f;
  ImVec2 textSize = font->CalcTextSizeA(size, FLT_MAX, wrap, kText);
  ImVec2 min{(screenWidth - textSize.x) * 0.5f - pad, pad * 2};
  ImVec2 max{min.x + textSize.x + pad * 2, min.y + textSize.y + pad * 2};
  ImDrawList* list = ImGui::GetForegroundDrawList();
  list->AddRectFilled(min, max, IM_COL32(120, 30, 20, 235), pad);
  list->AddRect(min, max, IM_COL32(255, 255, 255, 160), pad);
  list->AddText(font, size, {min.x + pad, min.y + pad}, IM_COL32(255, 255, 255, 255), kText,
                nullptr, wrap);
}

}  // namespace plectrum::desktop
