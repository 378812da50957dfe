// The Dear ImGui GUI's text field: Dear ImGui's InputText limited to a number of characters
// (its own buffer limit counts bytes), refusing the caller's characters at the key, and
// following the caller's text when the caller changes it while it is being edited; see
// imgui_gui.h.
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "desktop/gui/imgui_gui.h"
#include "platform/utf8_text.h"

namespace plectrum::desktop {

namespace {

struct FieldEdit {
  int limit = 0;     // what typing may fill
  int longest = 0;   // what the field may hold: the limit, or the longer text it was given
  int base = 0;      // characters that stay when the next key arrives (a selection is replaced)
  int accepted = 0;  // keys taken in this pass
  std::string_view refused;
  const std::string* replaceWith = nullptr;
};

bool isRefused(const FieldEdit& edit, ImWchar c) {
  return c < 0x80 && edit.refused.find(static_cast<char>(c)) != std::string_view::npos;
}

// The caller changed the text: it replaces the buffer, and the cursor stays on the character it
// was on (or the end, if the text got shorter), with no selection.
void replaceKeepingTheCursor(ImGuiInputTextCallbackData* data, const std::string& text) {
  std::string_view before(data->Buf, static_cast<std::size_t>(data->CursorPos));
  int cursor = utf8Length(before);
  data->DeleteChars(0, data->BufTextLen);
  data->InsertChars(0, text.c_str());
  data->CursorPos = static_cast<int>(utf8Offset(text, cursor));
  data->SelectionStart = data->SelectionEnd = data->CursorPos;
}

// Refuses characters beyond the limit or in the refused set, typed or pasted; keeps the buffer
// within what the field may hold.
int limitField(ImGuiInputTextCallbackData* data) {
  auto& edit = *static_cast<FieldEdit*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    if (isRefused(edit, data->EventChar)) return 1;
    if (edit.base + edit.accepted >= edit.limit) return 1;
    ++edit.accepted;
    return 0;
  }
  if (edit.replaceWith != nullptr) {
    replaceKeepingTheCursor(data, *edit.replaceWith);
    edit.replaceWith = nullptr;
  }
  std::string_view text(data->Buf, static_cast<std::size_t>(data->BufTextLen));
  auto cut = static_cast<int>(utf8Offset(text, edit.longest));
  if (cut < data->BufTextLen) data->DeleteChars(cut, data->BufTextLen - cut);
  return 0;
}

}  // namespace

std::string ImGuiGui::textField(Rect rect, const std::string& text, int maxLength,
                                std::string_view refusedCharacters, const GuiStyle& style) {
  if (!drawing()) return text;
  return fieldAt(toScreen(rect), itemId('t', rect), text, maxLength, refusedCharacters, style);
}

std::string ImGuiGui::layoutTextField(const std::string& text, int maxLength,
                                      std::string_view refusedCharacters, const GuiStyle& style,
                                      float width, float height) {
  Rect local = layout_.place(width, height);
  if (!drawing()) return text;
  return fieldAt(layoutRect(local), itemId('T', local), text, maxLength, refusedCharacters, style);
}

std::string ImGuiGui::fieldAt(const ImRect& bb, ImGuiID id, const std::string& text, int maxLength,
                              std::string_view refusedCharacters, const GuiStyle& style) {
  int limit = maxLength < 0 ? INT_MAX : maxLength;
  ImGui::PushID(static_cast<int>(id));
  ImGuiID inputId = ImGui::GetID("##field");
  FieldEdit edit{.limit = limit,
                 .longest = std::max(limit, utf8Length(text)),
                 .base = utf8Length(text),
                 .refused = refusedCharacters};
  ImGuiInputTextState* state = ImGui::GetInputTextState(inputId);
  if (state != nullptr && ImGui::GetActiveID() == inputId) {
    edit.base = state->CurLenW - std::abs(state->Stb.select_end - state->Stb.select_start);
    auto last = fieldTexts_.find(inputId);
    if (last != fieldTexts_.end() && last->second != text) edit.replaceWith = &text;
  }
  ImFont& font = fontFor(style);
  float padY = std::max(0.0f, (bb.GetHeight() - font.FontSize) * 0.5f);
  ImGui::SetCursorScreenPos(bb.Min);
  ImGui::SetNextItemWidth(bb.GetWidth());
  ImGui::PushFont(&font);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(std::floor(font.FontSize * 0.3f), padY));
  const Color& c = style.textColor;
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
  std::string edited = text;
  ImGui::InputText("##field", &edited,
                   ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackAlways,
                   limitField, &edit);
  ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  noteControl(ImRect(min, max));
  fields_.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
  ImGui::PopFont();
  ImGui::PopID();
  std::string result = utf8Prefix(edited, edit.longest);
  fieldTexts_[inputId] = result;
  return result;
}

}  // namespace plectrum::desktop
