#pragma once
// A one-line (or multi-line) text entry: a click or a selection starts
// editing; typed text goes in at the caret, filtered by the content type
// (digits, decimals, letters and digits, names, e-mail addresses, PINs) and the
// character limit; Return ends the edit (onEndEdit), Escape ends it and puts
// the old text back. Passwords and PINs can show as stars. The text shows in
// the text component, the placeholder while the text is empty.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IUpdateSelectedHandler {
 public:
  enum class ContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
  };
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  // A check of each typed character after the content type's: given the text,
  // the caret's byte position and the character, it returns the character to
  // insert, or 0 to drop it.
  std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)> onValidateInput;

  const std::string& text() const { return _text; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  int characterLimit() const { return _limit; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return _contentType; }
  void SetContentType(ContentType type) {
    _contentType = type;
    UpdateLabel();
  }
  LineType lineType() const { return _lineType; }
  void SetLineType(LineType type) { _lineType = type; }
  // Typed letters become capitals.
  bool upperCase() const { return _upperCase; }
  void SetUpperCase(bool on) { _upperCase = on; }
  bool readOnly() const { return _readOnly; }
  void SetReadOnly(bool on) { _readOnly = on; }
  Text* textComponent() const { return _textComponent.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return _placeholder.get(); }
  void SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
  }
  float caretBlinkRate() const { return _blinkRate; }
  void SetCaretBlinkRate(float rate) { _blinkRate = rate; }
  Color caretColor() const { return _caretColor; }
  void SetCaretColor(const Color& color) { _caretColor = color; }

  // Byte offset of the caret in the text.
  int caretPosition() const { return _caret; }
  void SetCaretPosition(int position);
  bool isFocused() const { return _focused; }
  bool wasCanceled() const { return _canceled; }
  void ActivateInputField();
  void DeactivateInputField();

  // Inserts typed text as if it came from the keyboard ('\b' erases, '\n' ends a one-line edit).
  void ProcessText(std::string_view typed);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Set(std::string text, bool notify);
  bool Accepts(char32_t c, std::size_t position) const;
  void Insert(std::string_view utf8);
  void Backspace();
  void Delete();
  void EndEdit(bool canceled);
  void UpdateLabel();
  void UpdateCaret();
  int codepointCount() const;

  std::string _text;
  std::string _original;
  int _limit = 0;
  ContentType _contentType = ContentType::Standard;
  LineType _lineType = LineType::SingleLine;
  bool _upperCase = false;
  bool _readOnly = false;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  Ref<Image> _caretImage;
  float _blinkRate = 0.85f;
  float _blinkStart = 0;
  Color _caretColor{0.196f, 0.196f, 0.196f, 1};
  int _caret = 0;
  bool _focused = false;
  bool _canceled = false;
  std::string _display;
};

}  // namespace engine
