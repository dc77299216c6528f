/*
 * Sets a UI object's visibility, text, localisation key or position from the build flavour, the
 * experimental branch flags or the interface language. The flavour components act in Start, Awake
 * or on being enabled, and do not watch for later changes. The language component also subscribes
 * to global events and evaluates itself again on each. Flavour tests are mostly static calls,
 * while managers reached through Instance() are checked for null first.
 */
#include "ui/widgets/ShowIfGameVersion.h"

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"

namespace {

bool developmentPreview() {
  const GameVersionManager* version = GameVersionManager::Instance();
  return version != nullptr && version->IsDevelopmentPreviewBuild();
}

}  // namespace

void ShowIfGameVersion::Start() {
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  using V = GameVersionManager;
  // An unset flag adds nothing, and one match among the set ones is enough. With ShowIfSteam and
  // ShowIfItch set, a build that is neither gives false, and the object is then hidden only if
  // HideIfNotMatched is set. The two branch flags count as unmatched while there is no
  // ExperimentalBranchManager.
  const bool matched = (ShowIfXbox && V::IsXboxOneBuild()) || (ShowIfPs4 && V::IsPS4Build()) ||
                       (ShowIfSwitch && V::IsSwitchBuild()) || (ShowIfSteam && V::IsSteamBuild()) ||
                       (ShowIfItch && V::IsItchBuild()) || (ShowIfAndroid && V::IsAndroidBuild()) ||
                       (ShowIfiOS && V::IsIOSBuild()) || (ShowIfDevelopmentPreviewBuild && developmentPreview()) ||
                       (ShowIfEditor && V::IsEngineEditor()) ||
                       (ShowIfChapter5Visible && branch != nullptr && branch->ShowChapter5) ||
                       (ShowIfIsExperimentalBranch && branch != nullptr && branch->IsExperimentalBranch);
  if (matched) {
    gameObject()->SetActive(true);
  } else if (HideIfNotMatched) {
    gameObject()->SetActive(false);
  }
}

void HideIfGameVersion::TryHide() {
  using V = GameVersionManager;
  // Tested before the flavours, so in the editor this flag wins even over HideIfEditor.
  if (V::IsEngineEditor() && IgnoreThisComponentIfEditor) return;
  if ((HideIfXbox && V::IsXboxOneBuild()) || (HideIfSwitch && V::IsSwitchBuild()) ||
      (HideIfSteam && V::IsSteamBuild()) || (HideIfPS4 && V::IsPS4Build()) || (HideIfAndroid && V::IsAndroidBuild()) ||
      (HideIfiOS && V::IsIOSBuild()) || (HideIfItch && V::IsItchBuild()) ||
      (HideIfDevelopmentPreviewBuild && developmentPreview()) || (HideIfEditor && V::IsEngineEditor())) {
    gameObject()->SetActive(false);
  }
}

void ShowIfLanguage::refreshVisibility() {
  const SettingsManager* settings = SettingsManager::Instance();
  const LocalizationManager* loc = LocalizationManager::Instance();
  // Until the settings are initialised the object keeps its present state; the events subscribed
  // to in Start give it another try.
  if (settings == nullptr || !settings->IsInitialized() || loc == nullptr) return;
  const bool contained = loc->IsCurrentLanguageContainedIn(LanguageCodes);
  // A listed language gives true != false and shows the object; with HideInstead it gives true !=
  // true and hides it.
  gameObject()->SetActive(contained != HideInstead);
}

void ShowIfLanguage::Start() {
  refreshVisibility();
  if (_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh = GlobalEventManager::Callback::Bind(this, &ShowIfLanguage::refreshVisibility);
    events->AddEventListener(GlobalEvents::UILanguageChanged, refresh);
    events->AddEventListener(GlobalEvents::GameInitializtionCompleted, refresh);
    _listening = true;
  }
}

// Unsubscribing waits for destruction, not disabling: refreshVisibility switches off its own
// object, which must still hear the language change that shows it again.
void ShowIfLanguage::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh = GlobalEventManager::Callback::Bind(this, &ShowIfLanguage::refreshVisibility);
    events->RemoveEventListener(GlobalEvents::UILanguageChanged, refresh);
    events->RemoveEventListener(GlobalEvents::GameInitializtionCompleted, refresh);
  }
}

void ChangeTextIfGameVersion::Awake() {
  engine::Text* label = GetComponent<engine::Text>();
  if (label == nullptr) return;
  // Has to run before the text is replaced, because an empty steamText or consoleText falls back
  // on defaultText and so keeps the designed wording.
  if (useCurrentAsDefault) defaultText = label->text();
  if (GameVersionManager::IsSteamBuild()) {
    label->SetText(GetSteamText());
  } else if (GameVersionManager::IsConsoleOrMobileBuild()) {
    label->SetText(GetConsoleText());
  }
}

// Uses the inherited strings as localisation keys, not as text to display, with the same fallback.
void ChangeLocalizeIfGameVersion::Awake() {
  LocalizedTextField* field = GetComponent<LocalizedTextField>();
  if (field == nullptr) return;
  if (useCurrentAsDefault) defaultText = field->LocalizationID;
  if (GameVersionManager::IsSteamBuild()) {
    field->ChangeIDAndTryLocalize(GetSteamText());
  } else if (GameVersionManager::IsConsoleOrMobileBuild()) {
    field->ChangeIDAndTryLocalize(GetConsoleText());
  }
}

void ChangeUIPositionIfConsoleVersion::Start() {
  if (!GameVersionManager::IsConsoleOrMobileBuild()) return;
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(consoleArchonedPosition);
}

void ShowIfPS4Region::Start() { gameObject()->SetActive(false); }
