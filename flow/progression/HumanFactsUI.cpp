/*
 * Fills the human's card from the current identity whenever one of a fixed set of global events
 * fires, and hides it again after a short time. Start subscribes Refresh to the events and
 * switches the card's parent off. Refresh switches it on, writes the labels and moves
 * timeToDisable forward, and Update switches it off once that time has passed. OnDestroy undoes
 * the subscriptions.
 */
#include "flow/progression/HumanFactsUI.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Start and OnDestroy both walk this list, so an event added here is subscribed and released
// without further changes.
constexpr const char* kRefreshEvents[] = {GlobalEvents::GameRestarted, GlobalEvents::HumanFactsGenerated,
                                          GlobalEvents::ArenaLiftArrived, GlobalEvents::LevelSpawned,
                                          GlobalEvents::UILanguageChanged};
constexpr float kShownSeconds = 0.5f;

}  // namespace

HumanFactsUI* HumanFactsUI::Create(engine::RectTransform* parent) {
  // The component sits on the inner object, and the holder around it is what cardParent finds and
  // gets switched on and off.
  engine::RectTransform* holder = UIFactory::Stretched("HumanFactsCard", parent);
  engine::RectTransform* card = UIFactory::Stretched("HumanFactsUI", holder);
  UIFactory::Panel("Background", card);
  engine::Text* heading = UIFactory::Label("NextHumanLabel", card);
  engine::Text* name = UIFactory::Label("NameLabel", card);
  engine::Text* occupation = UIFactory::Label("OccupationLabel", card);
  engine::Text* age = UIFactory::Label("AgeLabel", card);
  engine::Text* colour = UIFactory::Label("FavColorLabel", card);
  UIFactory::ApplyLayout(*holder, "human_facts");
  HumanFactsUI* ui = UIFactory::Make<HumanFactsUI>(card, [&](HumanFactsUI& c) {
    c.NextHumanLabel = heading;
    c.NameLabel = name;
    c.OccupationLabel = occupation;
    c.AgeLabel = age;
    c.FavColorLabel = colour;
  });
  return ui;
}

// Without a parent this returns the card's own object. Start and Update compare against that and
// then leave it on, so the component does not switch itself off.
engine::GameObject* HumanFactsUI::cardParent() const {
  engine::Transform* parent = transform()->parent();
  return parent != nullptr ? parent->gameObject() : gameObject();
}

void HumanFactsUI::Start() {
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      for (const char* name : kRefreshEvents)
        events->AddEventListener(name, GlobalEventManager::Callback::Bind(this, &HumanFactsUI::Refresh));
      // Set only when a manager was there to subscribe to, so OnDestroy does not remove listeners
      // that were not added.
      _hasAddedEventListeners = true;
    }
  }
  // Nothing to show before the first refresh.
  timeToDisable = engine::Time::unscaledTime();
  engine::GameObject* parent = cardParent();
  if (parent != gameObject()) parent->SetActive(false);
}

void HumanFactsUI::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  // Binds the same object and method as Start did, so the callback matches the one to remove.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : kRefreshEvents)
      events->RemoveEventListener(name, GlobalEventManager::Callback::Bind(this, &HumanFactsUI::Refresh));
  _hasAddedEventListeners = false;
}

// A refresh at 10.0 sets the limit to 10.5. Another at 10.3 moves it to 10.8, so refreshes close
// together keep the card on without a gap.
void HumanFactsUI::Update() {
  if (engine::Time::unscaledTime() <= timeToDisable) return;
  engine::GameObject* parent = cardParent();
  if (parent != gameObject() && parent->activeSelf()) parent->SetActive(false);
}

void HumanFactsUI::Refresh() {
  const LocalizationManager* localization = LocalizationManager::Instance();
  // Returns before the card is switched on, so it does not appear with untranslated labels.
  if (localization == nullptr || !localization->IsInitialized()) return;
  cardParent()->SetActive(true);
  const LevelManager* levels = LevelManager::Instance();
  const bool wonOne = levels != nullptr && levels->GetNumberOfLevelsWon() > 0;
  if (NextHumanLabel)
    NextHumanLabel->SetText(LocalizationManager::GetTranslatedString(wonOne ? "Current Human:" : "Next Human:"));
  const std::shared_ptr<HumanFactSet> facts = HumanFactsManager::GetCurrentHumanFacts();
  if (facts == nullptr) return;
  if (NameLabel) NameLabel->SetText(facts->GetFullName());
  // The key depends on gender: "Teacher" for a man, "FEMALE_Teacher" for a woman. Sheet
  // occupations reach this point with only their first letter capitalised, so the localisation
  // keys must be written the same way.
  if (OccupationLabel)
    OccupationLabel->SetText(
        LocalizationManager::GetTranslatedString((facts->GenderIsFemale ? "FEMALE_" : "") + facts->Occupation));
  if (AgeLabel) AgeLabel->SetText(std::to_string(facts->Age));
  const SettingsManager* settings = SettingsManager::Instance();
  // With the skin setting on, the multiplayer choice replaces the human's own colour. Choice 0
  // means none was made and leads back to the human's colour.
  const HumanFavouriteColor& colour =
      settings != nullptr && settings->GetUseSkinInSingleplayer()
          ? HumanFactsManager::GetMultiplayerColorIndexToColor(settings->GetMultiplayerFavColorIndex())
          : HumanFactsManager::GetFavColor(facts->FavouriteColorIndex);
  if (FavColorLabel) {
    FavColorLabel->SetText(LocalizationManager::GetTranslatedString(colour.ColorName));
    FavColorLabel->SetColor(HumanFactsManager::GetTextColorForColor(colour));
  }
  // Unscaled time lets the card time out even when game time is slowed or stopped.
  timeToDisable = engine::Time::unscaledTime() + kShownSeconds;
  // The card's camera draws it while the card is on.
  if (cam) cam->SetEnabled(true);
}
