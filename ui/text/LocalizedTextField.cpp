/*
 * Applies the current language to one label, with tryLocalizeTextField as the single place where
 * text, font, size, outline and wrapping are set. Enabling, starting, the two global events and
 * both Change methods lead there. It does nothing until the manager is initialised, which is why
 * Start also listens for the end of game initialisation.
 */
#include "ui/text/LocalizedTextField.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "ui/text/LocalizationManager.h"

namespace {

// Start and OnDestroy both build their callbacks here, so removal names the same object and method
// as registration.
GlobalEventManager::Callback localizeCallback(LocalizedTextField* field) {
  return GlobalEventManager::Callback::Bind(field, &LocalizedTextField::tryLocalizeTextField);
}

}  // namespace

engine::Text* LocalizedTextField::label() const { return GetComponent<engine::Text>(); }

void LocalizedTextField::Awake() { _outline = GetComponent<engine::Outline>(); }

void LocalizedTextField::Start() {
  if (!DontTranslateOnStart) tryLocalizeTextField();
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::UILanguageChanged, localizeCallback(this));
    events->AddEventListener(GlobalEvents::GameInitializtionCompleted, localizeCallback(this));
    _hasAddedEventListeners = true;
  }
}

void LocalizedTextField::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::UILanguageChanged, localizeCallback(this));
    events->RemoveEventListener(GlobalEvents::GameInitializtionCompleted, localizeCallback(this));
  }
  _hasAddedEventListeners = false;
}

void LocalizedTextField::tryLocalizeTextField() {
  const LocalizationManager* loc = LocalizationManager::Instance();
  if (loc == nullptr || !loc->IsInitialized()) return;
  engine::Text* text = label();
  if (text == nullptr) return;
  // Has to run before SetText below, while the label still shows its designed text; afterwards a
  // translation would be tested as a key.
  if (!_hasEverTranslatedText && !DontTranslateText && LocalizationID.empty() &&
      loc->HasTranslatedString(text->text())) {
    LocalizationID = text->text();
    _hasEverTranslatedText = true;
  }
  if (!_originalFont) _originalFont = text->font();
  if (!_originalMaxSize) _originalMaxSize = text->resizeTextMaxSize();
  if (!_originalWrapping) _originalWrapping = text->horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
  if (!LocalizationID.empty() && !DontTranslateText && loc->HasTranslatedString(LocalizationID)) {
    text->SetText(LocalizationManager::GetTranslatedString(LocalizationID, MaxCharactersPerJapaneseLineBreak));
  }
  if (_outline) {
    if (!_originalOutlineDistance) _originalOutlineDistance = _outline->effectDistance();
    const float factor = loc->GetOutlineMultiplier();
    // Scales the captured distance, not the present one: with (2, -2), a factor of 1.5 gives (3,
    // -3) and a later 0.5 gives (1, -1). A factor of zero or less restores the designed distance.
    _outline->SetEffectDistance(factor > 0.0f ? *_originalOutlineDistance * factor : *_originalOutlineDistance);
  }
  const std::string& font = loc->GetFontForCurrentLanguage();
  text->SetFont(font.empty() ? *_originalFont : font);
  text->SetResizeTextMaxSize(engine::Mathf::RoundToInt(loc->GetOveerideUIFontScaleForCurrentLanguage() *
                                                       static_cast<float>(*_originalMaxSize)));
  // Wrapping can only be taken away here; a label designed to overflow never starts to wrap.
  const bool wrap =
      *_originalWrapping && !(DisableWrappingForLogographicLanguages && loc->IsCurrentLanguageLogographic());
  text->SetHorizontalOverflow(wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow);
}

void LocalizedTextField::ChangeIDAndTryLocalize(const std::string& id) {
  if (id == LocalizationID) return;
  LocalizationID = id;
  tryLocalizeTextField();
}

void LocalizedTextField::ChangeTextAndTryLocalize(const std::string& text) {
  if (engine::Text* l = label()) l->SetText(text);
  // Raised for this call alone, the flag skips both key adoption and lookup, while font and layout
  // are still applied.
  const bool kept = DontTranslateText;
  DontTranslateText = true;
  tryLocalizeTextField();
  DontTranslateText = kept;
}
