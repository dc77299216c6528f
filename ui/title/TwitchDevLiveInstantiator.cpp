/*
 * Builds the developer-live panel as a template and keeps at most one instance of it under the
 * instantiator. RefreshWhoIsLive is the single decision point: the two global events and OnEnable
 * all lead to it, and it removes, keeps or replaces the panel according to the current state. The
 * developer id travels in the template's values and ends up on the panel, where the next refresh
 * compares it with the developer now live.
 */
#include "ui/title/TwitchDevLiveInstantiator.h"

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/TwitchWhoIsLiveManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// The key serves both as the label's first text and as its localization id, so the English
// sentence itself is what translations are looked up by.
engine::Text* localizedLabel(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Text* label = UIFactory::Label(name, parent, key);
  label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return label;
}

// Runs for each instance made from the template. The speech bubble starts hidden and is switched
// on by the instantiator if it wants one. The panel component has to exist before the dismiss
// button can be bound to it.
void BuildPanel(engine::GameObject& root, const engine::TemplateValues& values) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Image>();
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("TwitchDevLivePanel"));
  localizedLabel("LiveLabel", rect, "A developer is live on Twitch!");
  engine::Image* bubble = UIFactory::Panel("SpeechBubble", rect);
  localizedLabel("BubbleLabel", bubble->rectTransform(), "Come and say hi!");
  bubble->gameObject()->SetActive(false);
  engine::Button* dismiss = UIFactory::MakeButton("DismissButton", rect, "X");
  UIFactory::ApplyLayout(*rect, "dev_live_panel");
  auto* panel = root.AddComponent<TwitchDevLivePanel>();
  panel->DeveloperUserID = values.GetInt("DeveloperUserID", 0);
  panel->SpeechBubble = bubble->gameObject();
  dismiss->onClick.AddListener(Click::Bind(panel, &TwitchDevLivePanel::OnDismissButtonPressed));
}

}  // namespace

// The id is stored as a double and read back with GetInt in BuildPanel; a double holds every
// 32-bit integer exactly, so no id is altered on the way.
engine::Template TwitchDevLivePanel::MakeTemplate(const int developerUserID) {
  engine::Template panel("UI/TwitchDevLivePanel", BuildPanel);
  panel.mutableValues().Set("DeveloperUserID", static_cast<double>(developerUserID));
  return panel;
}

void TwitchDevLivePanel::SetSpeechBubbleVisible(const bool visible) {
  if (SpeechBubble) SpeechBubble->SetActive(visible);
}

// Hides the panel at once and records the dismissal for the session. The next refresh then finds
// the panel unwanted and destroys it.
void TwitchDevLivePanel::OnDismissButtonPressed() {
  gameObject()->SetActive(false);
  TwitchWhoIsLiveManager::SetDevLiveDismissed();
}

// The flag is set only after both listeners are registered, so OnDestroy never tries to remove
// callbacks that were not added.
void TwitchDevLiveInstantiator::Start() {
  if (GameVersionManager::IsConsoleBuild() || _hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto refresh = GlobalEventManager::Callback::Bind(this, &TwitchDevLiveInstantiator::RefreshWhoIsLive);
  events->AddEventListener(GlobalEvents::TwitchDevLiveStreamsRefreshed, refresh);
  events->AddEventListener(GlobalEvents::DevIsLiveSettingChanged, refresh);
  _hasAddedEventListeners = true;
}

void TwitchDevLiveInstantiator::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  _hasAddedEventListeners = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto refresh = GlobalEventManager::Callback::Bind(this, &TwitchDevLiveInstantiator::RefreshWhoIsLive);
  events->RemoveEventListener(GlobalEvents::TwitchDevLiveStreamsRefreshed, refresh);
  events->RemoveEventListener(GlobalEvents::DevIsLiveSettingChanged, refresh);
}

// Catches up on streams that were fetched while this object was inactive or not yet listening. If
// nothing has been retrieved yet, the refreshed event will do the work later.
void TwitchDevLiveInstantiator::OnEnable() {
  if (GameVersionManager::IsConsoleBuild()) return;
  const TwitchWhoIsLiveManager* manager = TwitchWhoIsLiveManager::Instance();
  if (manager != nullptr && manager->HasRetrievedLiveDevelopers()) RefreshWhoIsLive();
}

void TwitchDevLiveInstantiator::RefreshWhoIsLive() {
  if (GameVersionManager::IsConsoleBuild()) return;
  const TwitchWhoIsLiveManager* manager = TwitchWhoIsLiveManager::Instance();
  const SettingsManager* settings = SettingsManager::Instance();
  // The null tests come before the calls that use the pointers. IsAnyDeveloperLive must also hold
  // before the template pointer is dereferenced below.
  const bool wanted = gameObject()->activeInHierarchy() && manager != nullptr && settings != nullptr &&
                      !TwitchWhoIsLiveManager::HasDismissedDevLiveNotificationsThisSession() &&
                      settings->AreDevLiveNotificationsEnabled() && manager->IsAnyDeveloperLive();
  if (!wanted) {
    if (_activePanel) engine::Destroy(_activePanel->gameObject());
    _activePanel = nullptr;
    return;
  }
  const engine::Template& active = *manager->GetActiveDeveloperLiveTemplate();
  const int developer = TwitchWhoIsLiveManager::DeveloperUserIDOf(active);
  // With a panel for developer 7 on screen and developer 9 now first, the old panel is destroyed
  // and the code goes on to build a new one. Clearing the reference makes the next test see no
  // panel.
  if (_activePanel && _activePanel->DeveloperUserID != developer) {
    engine::Destroy(_activePanel->gameObject());
    _activePanel = nullptr;
  }
  // The same developer is still live, so the panel is kept and only returned to its idle
  // animation.
  if (_activePanel) {
    if (auto* animator = _activePanel->GetComponent<engine::Animator>()) animator->Play("Idle");
    return;
  }
  engine::GameObject* object = engine::Instantiate(active);
  object->transform()->SetParent(transform(), false);
  if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  _activePanel = object->GetComponent<TwitchDevLivePanel>();
  if (_activePanel && ShowSpeechBubble) _activePanel->SetSpeechBubbleVisible(true);
}
