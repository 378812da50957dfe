// The house ad card, drawn with Dear ImGui.
#include "desktop/ads/house_ad_overlay.h"

#include <imgui.h>

#include "desktop/ads/house_ads.h"

namespace plectrum::desktop {

namespace {

// Draws the shown house ad as a dimmed full-screen window holding a centred card with a title,
// wrapped text and a Close button. Each frame reads the card from the SDK object, and a click
// clears it there once drawing is over. The button's rectangle can also be computed without
// drawing, from the same card fractions, so the two layouts have to change together.
void centredText(const char* text, ImFont* font, float width) {
  if (font) ImGui::PushFont(font);
  // Measured with the font already pushed and the same wrap width as below; otherwise wrapped text
  // would sit off centre.
  float textWidth = ImGui::CalcTextSize(text, nullptr, false, width).x;
  ImGui::SetCursorPosX((ImGui::GetWindowWidth() - textWidth) * 0.5f);
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextUnformatted(text);
  ImGui::PopTextWrapPos();
  if (font) ImGui::PopFont();
}

constexpr float kCardWidth = 0.6f;  // of the screen
constexpr float kCardHeight = 0.56f;

}  // namespace

Rect houseAdCloseButton(float screenWidth, float screenHeight) {
  const float cardWidth = screenWidth * kCardWidth, cardHeight = screenHeight * kCardHeight;
  const float width = cardWidth * 0.3f, height = cardHeight * 0.16f;
  // On a 1000 by 1000 screen the card is 600 by 560 with its top at 220, so the button is 180 by
  // 89.6 at (410, 656.8).
  return {(screenWidth - width) * 0.5f, (screenHeight - cardHeight) * 0.5f + cardHeight * 0.78f,
          width, height};
}

bool drawHouseAdOverlay(HouseAdSdk& ads, float screenWidth, float screenHeight, ImFont* titleFont,
                        ImFont* textFont) {
  if (!ads.shownCard()) return false;
  const AdCard& card = *ads.shownCard();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({screenWidth, screenHeight});
  // Repeated every frame so that another window taking focus cannot stay in front of the card.
  ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 200));
  ImGui::Begin(
      "##houseAd", nullptr,
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  const float cardWidth = screenWidth * kCardWidth, cardHeight = screenHeight * kCardHeight;
  ImGui::SetCursorPos({(screenWidth - cardWidth) * 0.5f, (screenHeight - cardHeight) * 0.5f});
  ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(28, 30, 44, 250));
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, screenHeight * 0.03f);
  ImGui::BeginChild("##card", {cardWidth, cardHeight}, false, ImGuiWindowFlags_NoScrollbar);
  ImGui::SetCursorPosY(cardHeight * 0.12f);
  centredText(card.title.c_str(), titleFont, cardWidth * 0.85f);
  ImGui::Dummy({0, cardHeight * 0.06f});
  centredText(card.text.c_str(), textFont, cardWidth * 0.8f);
  const Rect close = houseAdCloseButton(screenWidth, screenHeight);
  const ImVec2 buttonSize{close.width, close.height};
  // Positions here are relative to the card, not the screen: x 210 inside a card starting at 200
  // gives the 410 of houseAdCloseButton.
  ImGui::SetCursorPos({(cardWidth - buttonSize.x) * 0.5f, cardHeight * 0.78f});
  if (textFont) ImGui::PushFont(textFont);
  bool closed = ImGui::Button("Close", buttonSize);
  if (textFont) ImGui::PopFont();
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  ImGui::End();
  ImGui::PopStyleColor();
  if (closed) ads.closeShownCard();  // after the card's last use in this frame
  // Still true in the frame of the click; the next call finds no card and returns false.
  return true;
}

}  // namespace plectrum::desktop
