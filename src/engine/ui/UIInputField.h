#pragma once
// A one-line text entry (the developer panel's level number). Typing goes to the focused field
// through UIEventSystem (or AppendText/Backspace/Submit from tools); typed characters are
// checked against the content type and the character limit, text set by code is taken as it is.
// The text is mirrored into `textComponent`; `placeholder` shows while the text is empty.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class UIText;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class UIInputField : public Behaviour {
 public:
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // 0 = no limit; counted in characters, not bytes
  bool interactable = true;
  Ref<UIText> textComponent;
  Ref<UIText> placeholder;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return focused_; }
  // Focus is refused when the field is not active, enabled and interactable.
  bool ActivateInputField();
  // Ends editing; onEndEdit runs when the field had focus.
  void DeactivateInputField();

  // As typed by the player: every character that the content type or the limit refuses is
  // dropped. Returns whether the text changed.
  bool AppendText(std::string_view utf8);
  bool Backspace();
  void Submit() { DeactivateInputField(); }

  bool IsInteractable() const;

 protected:
  void OnAttached() override;
  void OnEnable() override { Mirror(); }
  void OnDisable() override;

 private:
  bool Accepts(char32_t c, std::string_view current) const;
  void Mirror();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
