/*
 * Edits a UTF-8 string from typed characters and keys, and keeps a label, a placeholder and a
 * caret image in step with it. ActivateInputField starts an edit and EndEdit finishes it; in
 * between, OnUpdateSelected handles the keys and passes typed text to ProcessText, which calls
 * Insert and Backspace. Changes to the text go through Set, which applies the limit, refreshes the
 * visuals and then notifies. The caret is a byte offset into the text, while the limit counts
 * characters, so movement and deletion step over whole UTF-8 sequences.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

// Bytes of the form 10xxxxxx follow a lead byte, so counting the other bytes counts characters: C3
// A9 is one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Decodes one UTF-8 character at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t Decode(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length; 0 marks a byte that cannot start a character. Bad
  // or cut-off input advances by a single byte, so callers' loops always move on and decoding
  // resumes at the next byte. `i` must be inside `s` on entry.
  int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The shift leaves just the payload bits of the lead byte. For C3 A9 the mask is 0x1F, giving 3,
  // and 3 << 6 | 0x29 is U+00E9.
  char32_t c = length == 1 ? b : b & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return c;
}

// The reverse of Decode: each extra byte carries six bits under a 0x80 mark. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Beyond ASCII there is no table: everything from U+00C0 up counts as a letter.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; }

}  // namespace

int InputField::codepointCount() const {
  return static_cast<int>(std::count_if(_text.begin(), _text.end(), [](char c) { return !IsContinuation(c); }));
}

void InputField::SetCharacterLimit(int limit) {
  // Zero, or a negative value clamped to it, means no limit.
  _limit = std::max(0, limit);
  if (_limit > 0 && codepointCount() > _limit) {
    std::size_t i = 0;
    // Decode is used only to step `i`, so the cut falls between characters.
    for (int n = 0; n < _limit && i < _text.size(); ++n) Decode(_text, i);
    Set(_text.substr(0, i), true);
  }
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  // Makes the label show typed tags as plain characters instead of reading them as formatting.
  if (text != nullptr) text->SetSupportRichText(false);
  UpdateLabel();
}

void InputField::Set(std::string text, bool notify) {
  if (_limit > 0) {
    std::size_t i = 0;
    for (int n = 0; n < _limit && i < text.size(); ++n) Decode(text, i);
    text.resize(i);
  }
  // Unchanged text raises no event, but the label is still refreshed.
  if (text == _text) {
    UpdateLabel();
    return;
  }
  _text = std::move(text);
  // Shorter text may end before the old caret, and UpdateCaret below counts bytes up to it.
  _caret = std::min(_caret, static_cast<int>(_text.size()));
  UpdateLabel();
  // Comes last, so listeners find the text, caret and label already updated.
  if (notify) onValueChanged.Invoke(_text);
}

// An offset inside a character moves back to its start, which is why the left arrow can simply
// pass _caret - 1: after a two-byte character at 0, the caret goes from 2 to 1 and then to 0.
// Restarting the blink shows the caret at once after a move.
void InputField::SetCaretPosition(int position) {
  position = std::clamp(position, 0, static_cast<int>(_text.size()));
  while (position > 0 && position < static_cast<int>(_text.size()) &&
         IsContinuation(_text[static_cast<std::size_t>(position)]))
    --position;
  _caret = position;
  _blinkStart = Time::unscaledTime();
  UpdateCaret();
}

// Judges one character against _text as it stands before the insertion; `position` is a byte
// offset into it.
bool InputField::Accepts(char32_t c, std::size_t position) const {
  if (c < 0x20 || c == 0x7F) return false;
  switch (_contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password: return true;
    case ContentType::Pin: return IsDigit(c);
    case ContentType::IntegerNumber:
      // Nothing may go in front of a leading minus: with "-5", a 3 typed at offset 0 is refused.
      if (IsDigit(c)) return !(position == 0 && !_text.empty() && _text[0] == '-');
      return c == '-' && position == 0 && (_text.empty() || _text[0] != '-');
    case ContentType::DecimalNumber:
      if (IsDigit(c)) return !(position == 0 && !_text.empty() && _text[0] == '-');
      if (c == '-') return position == 0 && (_text.empty() || _text[0] != '-');
      // One decimal separator, a point or a comma.
      return (c == '.' || c == ',') && _text.find_first_of(".,") == std::string::npos;
    case ContentType::Alphanumeric: return IsDigit(c) || IsLetter(c);
    case ContentType::Name:
      if (IsLetter(c)) return true;
      if (c == ' ')
        return position > 0 && _text[position - 1] != ' ' && (position >= _text.size() || _text[position] != ' ');
      return c == '\'' && _text.find('\'') == std::string::npos;
    case ContentType::EmailAddress:
      // The ASCII test is needed because IsLetter also accepts everything from U+00C0 up.
      if (IsDigit(c) || (c < 0x80 && IsLetter(c))) return true;
      if (c == '@') return _text.find('@') == std::string::npos;
      return c < 0x80 && std::string_view("!#$%&'*+-/=?^_`{|}~.").find(static_cast<char>(c)) != std::string_view::npos;
  }
  return false;
}

// Works on a copy and stores it once at the end, so a pasted run gives one change event.
// Characters that are refused are skipped, but reaching the limit drops the rest.
void InputField::Insert(std::string_view utf8) {
  std::string text = _text;
  std::size_t caret = static_cast<std::size_t>(_caret);
  int count = codepointCount();
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = Decode(utf8, i);
    if (_limit > 0 && count >= _limit) break;
    if (_upperCase && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    // Capitalises the first letter of each word, so "ann lee" becomes "Ann Lee".
    if (_contentType == ContentType::Name && c >= 'a' && c <= 'z' && (caret == 0 || text[caret - 1] == ' '))
      c = c - 'a' + 'A';
    // Accepts reads _text, so the copy is swapped in for the call to let it see what this run has
    // already added. In a decimal field "1.2.3" therefore loses its second point and becomes
    // "1.23".
    std::swap(text, _text);
    const bool ok = Accepts(c, caret);
    std::swap(text, _text);
    if (!ok) continue;
    // The callback runs after the built-in rules and its answer is not checked against them again;
    // returning 0 drops the character.
    if (onValidateInput) {
      c = onValidateInput(text, static_cast<int>(caret), c);
      if (c == 0) continue;
    }
    std::string encoded;
    Encode(c, encoded);
    text.insert(caret, encoded);
    caret += encoded.size();
    ++count;
  }
  // Must be set before Set, which places the caret image from it.
  _caret = static_cast<int>(caret);
  Set(std::move(text), true);
}

void InputField::Backspace() {
  if (_caret <= 0) return;
  // Steps back from the last byte to the lead byte, so the whole character is erased.
  int start = _caret - 1;
  while (start > 0 && IsContinuation(_text[static_cast<std::size_t>(start)])) --start;
  std::string text = _text;
  text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(_caret - start));
  _caret = start;
  Set(std::move(text), true);
}

void InputField::Delete() {
  if (_caret >= static_cast<int>(_text.size())) return;
  std::size_t end = static_cast<std::size_t>(_caret);
  // Finds the end of the character after the caret; the caret itself stays put.
  Decode(_text, end);
  std::string text = _text;
  text.erase(static_cast<std::size_t>(_caret), end - static_cast<std::size_t>(_caret));
  Set(std::move(text), true);
}

void InputField::ProcessText(std::string_view typed) {
  if (!_focused || _readOnly) return;
  std::size_t start = 0;
  // Runs one step past the end so that the last run is flushed too. "ab\bc" inserts "ab", deletes
  // the b and inserts "c", leaving "ac".
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    const bool control = i < typed.size() && (typed[i] == '\b' || typed[i] == '\n' || typed[i] == '\r');
    if (i < typed.size() && !control) continue;
    if (i > start) Insert(typed.substr(start, i - start));
    start = i + 1;
    if (i == typed.size()) break;
    if (typed[i] == '\b') {
      Backspace();
    } else if (_lineType == LineType::MultiLineNewline) {
      Insert("\n");
    } else {
      // Ending the edit also discards whatever was typed after the line break.
      EndEdit(false);
      return;
    }
  }
}

void InputField::ActivateInputField() {
  // A click and a selection can both lead here; the focus check keeps the second call from
  // replacing _original and moving the caret.
  if (_focused || !IsActive() || !IsInteractable()) return;
  _focused = true;
  _canceled = false;
  _original = _text;
  _caret = static_cast<int>(_text.size());
  _blinkStart = Time::unscaledTime();
  Input::SetTextInputEnabled(true);
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  EndEdit(false);
}

void InputField::EndEdit(bool canceled) {
  if (!_focused) return;
  // Cleared before any callback runs, so a listener that deselects or disables the field returns
  // at the check above and onEndEdit fires once.
  _focused = false;
  _canceled = canceled;
  Input::SetTextInputEnabled(false);
  // Restoring the old text raises onValueChanged, if it differs, before onEndEdit.
  if (canceled) Set(_original, true);
  UpdateLabel();
  onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!_focused) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!_focused) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    EndEdit(true);
    eventData.Use();
    // Leaves before the typed text is read, so nothing from this frame is added to the restored
    // text.
    return;
  }
  if (Input::GetKeyDown(KeyCode::LeftArrow) && _caret > 0) SetCaretPosition(_caret - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow) && _caret < static_cast<int>(_text.size())) {
    std::size_t next = static_cast<std::size_t>(_caret);
    Decode(_text, next);
    SetCaretPosition(static_cast<int>(next));
  }
  if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
  if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(static_cast<int>(_text.size()));
  if (Input::GetKeyDown(KeyCode::Delete) && !_readOnly) Delete();
  ProcessText(Input::inputString());
  eventData.Use();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Done while the field is still set up, so text input is switched off and onEndEdit is raised
  // even when it is disabled in mid-edit.
  if (_focused) EndEdit(false);
  Selectable::OnDisable();
}

void InputField::UpdateLabel() {
  const bool hide = _contentType == ContentType::Password;
  if (Text* label = _textComponent.get()) {
    if (hide) {
      // One star per character, not per byte; UpdateCaret counts the same way.
      _display.assign(static_cast<std::size_t>(codepointCount()), '*');
      label->SetText(_display);
    } else {
      label->SetText(_text);
    }
  }
  if (Graphic* placeholder = _placeholder.get()) placeholder->SetEnabled(_text.empty());
  UpdateCaret();
}

void InputField::UpdateCaret() {
  Text* label = _textComponent.get();
  if (label == nullptr) return;
  Image* caret = _caretImage.get();
  // The caret image is made on first focus, as a sibling of the label. It ignores layout so a
  // layout group above does not give it a place, and takes no raycasts so clicks reach the field.
  if (caret == nullptr && _focused) {
    RectTransform* rect = RectTransform::Create("Caret", label->transform()->parent());
    rect->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    caret = rect->gameObject()->AddComponent<Image>();
    caret->SetRaycastTarget(false);
    _caretImage = caret;
  }
  if (caret == nullptr) return;
  caret->gameObject()->SetActive(_focused);
  if (!_focused) return;
  RectTransform* rect = caret->rectTransform();
  const RectTransform* labelRect = label->rectTransform();
  // MeasurePrefix needs an offset into the shown string. Behind stars, a caret at byte 3 after one
  // two-byte and one single-byte character becomes 2.
  const std::size_t shownBytes =
      _contentType == ContentType::Password
          ? static_cast<std::size_t>(
                std::count_if(_text.begin(), _text.begin() + _caret, [](char c) { return !IsContinuation(c); }))
          : static_cast<std::size_t>(_caret);
  const float x = label->MeasurePrefix(shownBytes);
  const Rect r = labelRect->rect();
  const Vector3 local = labelRect->transform()->localPosition();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({1, r.height()});
  // Placed through the transform: the rect reads it back as its anchored position.
  rect->transform()->SetLocalPosition(local + Vector3{r.xMin() + x, r.center().y, 0});
  rect->Apply();
  caret->SetColor(_caretColor);
}

void InputField::LateUpdate() {
  Image* caret = _caretImage.get();
  if (caret == nullptr || !_focused) return;
  // The rate is in blinks per second, with the caret shown for the first half of each: a rate of 2
  // gives 0.25 seconds on and 0.25 off. Zero or less keeps it on and avoids the division.
  const bool on =
      _blinkRate <= 0 || std::fmod(Time::unscaledTime() - _blinkStart, 1.0f / _blinkRate) < 0.5f / _blinkRate;
  caret->canvasRenderer()->SetAlpha(on ? 1.0f : 0.0f);
}

}  // namespace engine
