#pragma once
// The component on every translatable label: translates the label by its
// key in the player's language, and takes the language's font, maximum
// auto-size font size and outline distance; translates again on
// "UILanguageChanged" and, for labels that started before the language table
// existed, on "GameInitializtionCompleted". A label designed with the text of
// a key needs no key set by hand: that text is adopted as its key once.
//
// The label's own font, maximum size and outline distance are captured at the
// first localisation, so language switches never compound the factors.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Outline;
class Text;
}  // namespace engine

class LocalizedTextField : public engine::Behaviour {
 public:
  std::string LocalizationID;
  bool DontTranslateText = false;
  bool DontTranslateOnStart = false;
  bool DisableWrappingForLogographicLanguages = false;
  int MaxCharactersPerJapaneseLineBreak = -1;

  // Localises now (nothing before the language table is loaded).
  void tryLocalizeTextField();
  // Stores a different id and localises; an equal id does nothing.
  void ChangeIDAndTryLocalize(const std::string& id);
  // Shows the text as given (a name, a number) and follows the language's
  // fonts and layout without translating it.
  void ChangeTextAndTryLocalize(const std::string& text);

  engine::Text* label() const;

 protected:
  void Awake() override;
  void OnEnable() override { tryLocalizeTextField(); }
  void Start() override;
  void OnDestroy() override;

 private:
  bool _hasEverTranslatedText = false;
  bool _hasAddedEventListeners = false;
  engine::Ref<engine::Outline> _outline;
  std::optional<std::string> _originalFont;
  std::optional<int> _originalMaxSize;
  std::optional<bool> _originalWrapping;
  std::optional<engine::Vector2> _originalOutlineDistance;
};
