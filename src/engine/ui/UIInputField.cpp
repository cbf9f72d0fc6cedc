/*
 * Edits a UTF-8 string: typed text is decoded and filtered one character at a time, while text set
 * by code skips the filter. Each edit ends in Mirror before listeners are told, so they see the
 * label and placeholder already up to date. Focus is only a flag here; AppendText and Backspace do
 * not look at it.
 */
#include "engine/ui/UIInputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {

int CodePoints(std::string_view s) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx, so counting the others counts characters: the two
  // bytes C3 A9 give 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Decodes one UTF-8 sequence at s[i], advancing i; malformed bytes decode as U+FFFD.
char32_t Decode(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask strips the length bits from the lead byte: for E2 82 AC, extra is 2, 0x0F leaves 2,
  // and two six-bit steps give 0x20AC.
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts on it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

void UIInputField::OnAttached() { RectTransform::Ensure(gameObject()); }

void UIInputField::OnDisable() { DeactivateInputField(); }

bool UIInputField::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void UIInputField::SetText(std::string text) {
  // Equal text stops here, so a listener that sets the same text again does not loop.
  if (text == text_) return;
  text_ = std::move(text);
  Mirror();
  onValueChanged.Invoke(text_);
}

void UIInputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  Mirror();
}

bool UIInputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  focused_ = true;
  return true;
}

void UIInputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that ends the edit again does not repeat
  // onEndEdit.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

bool UIInputField::Accepts(char32_t c, std::string_view current) const {
  if (c < 0x20 || c == 0x7F) return false;  // control characters never enter the text
  auto digit = [](char32_t ch) { return ch >= U'0' && ch <= U'9'; };
  switch (contentType) {
    case InputContentType::Standard:
      return true;
    case InputContentType::IntegerNumber:
      return digit(c) || (c == U'-' && current.empty());
    case InputContentType::DecimalNumber:
      return digit(c) || (c == U'-' && current.empty()) || (c == U'.' && current.find('.') == std::string_view::npos);
    case InputContentType::Alphanumeric:
      return digit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  }
  return false;
}

bool UIInputField::AppendText(std::string_view utf8) {
  bool changed = false;
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    char32_t c = Decode(utf8, i);
    if (characterLimit > 0 && CodePoints(text_) >= characterLimit) break;
    // Checked against the text built so far: "1.2.3" typed into an empty decimal field leaves
    // "1.23".
    if (!Accepts(c, text_)) continue;
    text_.append(c == 0xFFFD ? std::string_view("\xEF\xBF\xBD") : utf8.substr(start, i - start));
    changed = true;
  }
  if (changed) {
    Mirror();
    onValueChanged.Invoke(text_);
  }
  return changed;
}

bool UIInputField::Backspace() {
  if (text_.empty()) return false;
  size_t end = text_.size();
  // Steps back to the lead byte so that a whole character goes: with "a" and a three-byte
  // character, end moves from 4 to 1.
  do {
    --end;
  } while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80);
  text_.erase(end);
  Mirror();
  onValueChanged.Invoke(text_);
  return true;
}

void UIInputField::Mirror() {
  if (UIText* t = textComponent.Get()) t->text = text_;
  if (UIText* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
