// The Dear ImGui GUI's text field: Dear ImGui's InputText limited to a number of characters
// (its own buffer limit counts bytes), and following the caller's text when the caller
// changes it while it is being edited; see imgui_gui.h.
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/utf8_text.h"
#include "desktop/gui/imgui_gui.h"

namespace plectrum::desktop {

namespace {

struct FieldEdit {
  int limit = 0;
  int base = 0;  // characters that stay when the next key arrives (a selection is replaced)
  int accepted = 0;
  const std::string* replaceWith = nullptr;
};

// Refuses characters beyond the limit, typed or pasted; keeps the buffer within it.
int limitField(ImGuiInputTextCallbackData* data) {
  auto& edit = *static_cast<FieldEdit*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    if (edit.base + edit.accepted >= edit.limit) return 1;
    ++edit.accepted;
    return 0;
  }
  if (edit.replaceWith != nullptr) {
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, edit.replaceWith->c_str());
    edit.replaceWith = nullptr;
  }
  std::string_view text(data->Buf, static_cast<std::size_t>(data->BufTextLen));
  auto cut = static_cast<int>(utf8Offset(text, edit.limit));
  if (cut < data->BufTextLen) data->DeleteChars(cut, data->BufTextLen - cut);
  return 0;
}

}  // namespace

std::string ImGuiGui::textField(Rect rect, const std::string& text, int maxLength,
                                const GuiStyle& style) {
  int limit = maxLength < 0 ? INT_MAX : maxLength;
  std::string shown = utf8Prefix(text, limit);
  if (!drawing()) return shown;
  ImGui::PushID(static_cast<int>(itemId('t', rect)));
  ImGuiID inputId = ImGui::GetID("##field");
  FieldEdit edit{.limit = limit, .base = utf8Length(shown)};
  ImGuiInputTextState* state = ImGui::GetInputTextState(inputId);
  if (state != nullptr && ImGui::GetActiveID() == inputId) {
    edit.base = state->CurLenW - std::abs(state->Stb.select_end - state->Stb.select_start);
    auto last = fieldTexts_.find(inputId);
    if (last != fieldTexts_.end() && last->second != shown) edit.replaceWith = &shown;
  }
  ImRect bb = toScreen(rect);
  ImFont& font = fontFor(style);
  float padY = std::max(0.0f, (bb.GetHeight() - font.FontSize) * 0.5f);
  ImGui::SetCursorScreenPos(bb.Min);
  ImGui::SetNextItemWidth(bb.GetWidth());
  ImGui::PushFont(&font);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(std::floor(font.FontSize * 0.3f), padY));
  const Color& c = style.textColor;
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
  std::string edited = shown;
  ImGui::InputText("##field", &edited,
                   ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackAlways,
                   limitField, &edit);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
  ImGui::PopFont();
  ImGui::PopID();
  std::string result = utf8Prefix(edited, limit);
  fieldTexts_[inputId] = result;
  return result;
}

}  // namespace plectrum::desktop
