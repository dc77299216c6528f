/*
 * Shows one upgrade's current state and turns input on it into a purchase attempt or a tooltip.
 * Populate binds the upgrade and subscribes to global events; those events, OnEnable and AddLine
 * all lead to refreshDisplay, which asks the virtual Get methods for the state and paints the
 * result. A click runs through OnButtonClicked and TryToUpgrade to UpgradeManager, and the events
 * that follow redraw the icon. Unbind empties the icon for reuse without unsubscribing, so
 * refreshDisplay must tolerate having no upgrade.
 */
#include "combat/upgrades/UpgradeUIIcon.h"

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "input/InputManager.h"
#include "online/MultiplayerLoginManager.h"
#include "ui/widgets/UIColorSwapper.h"

namespace {

bool touchInput() { return InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls; }

bool upgradesAreRandom() {
  return ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::UpgradesAreRandom);
}

// Accepts null, so overlays that were never assigned need no check at the call sites. It compares
// the object's own flag, not whether its parents are active, and skips the call when nothing would
// change.
void setActive(engine::GameObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

// The label's text, set only when it changes (a refresh of an unchanged icon allocates nothing).
void setText(engine::Text* label, std::string_view text) {
  if (label != nullptr && label->text() != text) label->SetText(std::string(text));
}

}  // namespace

// Can be called again on a reused icon: the old lines are replaced, the completed lock is lifted,
// and subscribe does nothing the second time. The lock has to be cleared before refreshDisplay, or
// the new upgrade would keep the previous one's colours.
void UpgradeUIIcon::Populate(UpgradeDescription* upgradeDescription, engine::Image* line) {
  _upgradeDescription = upgradeDescription;
  _lines.clear();
  if (line != nullptr) _lines.emplace_back(line);
  _isTemporarilyLockedToCompleted = false;
  subscribe();
  refreshDisplay();
}

// The event listeners stay registered; with no description set, refreshDisplay returns at once
// when they fire. Scale is reset here because an icon hidden while hovered may never get the
// HideTooltip that would shrink it back.
void UpgradeUIIcon::Unbind() {
  _upgradeDescription = nullptr;
  _lines.clear();
  _isTemporarilyLockedToCompleted = false;
  _timeToHideRandomSelectionOverlay = -1.0f;
  _colorState = -1;
  transform()->SetLocalScale(engine::Vector3::one());
}

// The redraw gives the new line the colour of the icon's present state. A null line adds nothing
// but still redraws.
void UpgradeUIIcon::AddLine(engine::Image* line) {
  if (line != nullptr) _lines.emplace_back(line);
  refreshDisplay();
}

void UpgradeUIIcon::subscribe() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Guards against registering twice when the icon is populated again. If the event manager does
  // not exist yet, the flag stays false and the next Populate tries again.
  if (_hasSubscribed || events == nullptr) return;
  const auto refresh = engine::Delegate<void()>::Bind(this, &UpgradeUIIcon::refreshDisplay);
  events->AddEventListener<UpgradeDescription*>(
      GlobalEvents::UpgradeCompleted,
      engine::Delegate<void(UpgradeDescription*)>::Bind(this, &UpgradeUIIcon::onUpgradeCompleted));
  events->AddEventListener(GlobalEvents::UpgradesReset, refresh);
  events->AddEventListener(GlobalEvents::MultiplayerUpgradesUpdated, refresh);
  events->AddEventListener(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, refresh);
  events->AddEventListener(GlobalEvents::MultiplayerArmorApplied, refresh);
  _hasSubscribed = true;
}

// Must mirror subscribe: an event added there needs its removal here, or the manager would keep a
// delegate to a destroyed icon.
void UpgradeUIIcon::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (!_hasSubscribed || events == nullptr) return;
  const auto refresh = engine::Delegate<void()>::Bind(this, &UpgradeUIIcon::refreshDisplay);
  events->RemoveEventListener<UpgradeDescription*>(
      GlobalEvents::UpgradeCompleted,
      engine::Delegate<void(UpgradeDescription*)>::Bind(this, &UpgradeUIIcon::onUpgradeCompleted));
  events->RemoveEventListener(GlobalEvents::UpgradesReset, refresh);
  events->RemoveEventListener(GlobalEvents::MultiplayerUpgradesUpdated, refresh);
  events->RemoveEventListener(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, refresh);
  events->RemoveEventListener(GlobalEvents::MultiplayerArmorApplied, refresh);
  _hasSubscribed = false;
}

// Which upgrade was completed does not matter, since one purchase can change whether other icons
// are buyable.
void UpgradeUIIcon::onUpgradeCompleted(UpgradeDescription* /*upgrade*/) { refreshDisplay(); }

void UpgradeUIIcon::OnEnable() { refreshDisplay(); }

// ---- the questions ----------------------------------------------------------------

bool UpgradeUIIcon::GetCanUpgradeRightNow(const std::string& playFabID) const {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  return upgrades != nullptr && upgrades->CanUpgrade(_upgradeDescription.get(), playFabID);
}

bool UpgradeUIIcon::GetIsUnlocked(const std::string& playFabID) const {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (upgrades == nullptr || !_upgradeDescription) return false;
  // An upgrade still awaiting the server's confirmation counts as unlocked, so the icon need not
  // look unowned in the meantime.
  return upgrades->IsUnlocked(_upgradeDescription.get(), playFabID) ||
         upgrades->IsWaitingForServerToConfirmUnlock(_upgradeDescription.get());
}

// Means owned with no further purchase possible now. A repeatable upgrade at level 1 of 3 is not
// "already unlocked" while CanUpgrade is true, but becomes so whenever CanUpgrade turns false.
bool UpgradeUIIcon::GetAlreadyUnlocked(const std::string& playFabID) const {
  return GetIsUnlocked(playFabID) && !GetCanUpgradeRightNow(playFabID);
}

// The challenge's own ban applies in every mode; the playtested level's ban is consulted only in
// SingleLevelPlaytest.
bool UpgradeUIIcon::GetIsDisabledForChallenge() const {
  const UpgradeDescription* upgrade = _upgradeDescription.get();
  if (ChallengeManager::IsDisabledForCurrentChallenge(upgrade)) return true;
  return GameModeManager::Is(GameMode::SingleLevelPlaytest) && WorkshopLevelManager::PlaytestDisablesUpgrade(upgrade);
}

int UpgradeUIIcon::repeatLimit() const { return _upgradeDescription ? _upgradeDescription->GetMaxRepetitions() : 0; }

std::string UpgradeUIIcon::GetUpgradeMaxRepetitions(const std::string& playFabID) const {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const int owned = upgrades != nullptr && _upgradeDescription
                        ? upgrades->GetPlayerUpgradeLevel(_upgradeDescription->UpgradeType, playFabID)
                        : 0;
  return std::to_string(owned) + "/" + std::to_string(repeatLimit());
}

bool UpgradeUIIcon::GetIsUpgradeLocked() const {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  return upgrades != nullptr && (upgrades->IsUpgradeLockedByChallengeCompletion(_upgradeDescription.get()) ||
                                 upgrades->IsUpgradeLockedByLifetimeMetagameProgress(_upgradeDescription.get()));
}

bool UpgradeUIIcon::OnClickToUpgradeAbility(bool isRandomSelectionInput) {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (upgrades == nullptr) return false;
  if (GameModeManager::IsMultiplayer())
    return upgrades->TryRequestMultiplayerUpgradeFromServer(_upgradeDescription.get(), isRandomSelectionInput);
  return upgrades->TryUpgradeAbility(_upgradeDescription.get(), isRandomSelectionInput);
}

// ---- drawing -------------------------------------------------------------------------

void UpgradeUIIcon::refreshDisplay() {
  // Events reaching an inactive icon are dropped here; OnEnable redraws it later, so it catches up
  // on what it missed.
  if (!gameObject()->activeInHierarchy() || !_upgradeDescription) return;
  const UpgradeDescription& upgrade = *_upgradeDescription;
  if (engine::Image* icon = IconImage.get(); icon != nullptr && icon->sprite() != upgrade.Icon)
    icon->SetSprite(upgrade.Icon);
  setActive(LockedOverlay.get(), GetIsUpgradeLocked());
  const int limit = repeatLimit();
  if (engine::Text* label = LimitedAmountText.get()) {
    setActive(label->gameObject(), limit > 0);
    // A limit of 0 means no repeat limit and hides the label. With a limit of 3 and one level
    // owned it reads "1/3".
    if (limit > 0) {
      const std::string id =
          GameModeManager::IsMultiplayer() ? MultiplayerLoginManager::GetLocalPlayFabID() : std::string();
      setText(label, GetUpgradeMaxRepetitions(id));
    }
  }
  const int price = upgrade.GetSkillPointCost();
  // The usual price of 1 is left unmarked; a price of 0 or 3 shows the background.
  if (engine::Image* background = AdditionalCostBGImage.get()) setActive(background->gameObject(), price != 1);
  if (engine::Text* label = AdditionalCostLabel.get()) {
    // Formatting into a stack buffer lets setText compare before any string is built. A failed
    // snprintf returns a negative length, which becomes an empty text.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", price);
    setText(label, std::string_view(digits, static_cast<std::size_t>(length > 0 ? length : 0)));
  }
  refreshBasedOnUpgradeStatus();
  setActive(DisabledForChallengeOverlay.get(), GetIsDisabledForChallenge());
  // Any redraw ends the random-selection highlight early. Its timer may still be running, but
  // Update then finds the overlay already hidden.
  setActive(RandomSelectionOverlay.get(), false);
}

void UpgradeUIIcon::refreshBasedOnUpgradeStatus() {
  // After a purchase that marks the icon completed, its colours stay frozen until Populate or
  // Unbind, whatever UpgradeManager answers. The rest of refreshDisplay still runs.
  if (_isTemporarilyLockedToCompleted) return;
  const std::string id = MultiplayerLoginManager::GetLocalPlayFabIDForUpgrades();
  // Starts as not buyable. An owned upgrade that can be bought again fails the first test and gets
  // 0, the buyable look; owned but not buyable now gives 1; neither gives 2.
  int state = 2;
  if (GetAlreadyUnlocked(id)) {
    state = 1;
  } else if (GetCanUpgradeRightNow(id)) {
    state = 0;
  }
  _colorState = state;
  for (const engine::Ref<UIColorSwapper>& swapper : UiColorSwappers)
    if (swapper) swapper->SetColorIndex(state);
  if (engine::Image* background = AdditionalCostBGImage.get()) {
    const std::shared_ptr<engine::Sprite>& sprite = state == 1 ? BGUnlockedSprite : BGLockedSprite;
    if (sprite && background->sprite() != sprite) background->SetSprite(sprite);
  }
  setActive(DisabledOverlay.get(), state == 2);
  if (SelectableFrame) setActive(SelectableFrame->gameObject(), state == 0);
  // Lines take the state of the icon that holds them, not of the icon at their other end.
  const engine::Color& color = state == 1 ? LineUnlockedColor : (state == 0 ? LineUnlockableColor : LineDisabledColor);
  for (const engine::Ref<engine::Image>& line : _lines)
    if (line) line->SetColor(color);
}

// ---- input -----------------------------------------------------------------------------

void UpgradeUIIcon::OnButtonClicked(bool isRandomSelectionInput) {
  UpgradeUI* menu = Menu.get();
  bool random = isRandomSelectionInput;
  if (touchInput()) {
    const bool focused = menu != nullptr && menu->FocusedUpgradeIcon.get() == this;
    if (!focused && !upgradesAreRandom()) {
      // A first tap only focuses and explains.
      if (menu != nullptr) menu->FocusedUpgradeIcon = this;
      ShowTooltip();
      return;
    }
    random = upgradesAreRandom() || isRandomSelectionInput;
  }
  TryToUpgrade(random);
  // Focus is dropped even when the purchase failed, so the next tap explains again rather than
  // buying.
  if (menu != nullptr) menu->FocusedUpgradeIcon = nullptr;
  HideTooltip();
}

bool UpgradeUIIcon::TryToUpgrade(bool isRandomSelectionInput) {
  // The lock is tested first so that an icon already shown as completed sends no second purchase.
  // Sound, burst and tooltip follow only on success.
  if (_isTemporarilyLockedToCompleted || !OnClickToUpgradeAbility(isRandomSelectionInput)) return false;
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) {
    if (const auto* clips = library->GetAudioClips("UpgradeButtonClicked")) audio->PlayClipGlobal(clips);
  }
  if (UpgradeUI* menu = Menu.get()) {
    if (const auto* rect = gameObject()->GetComponent<engine::RectTransform>())
      menu->CreateUpgradedVFX(rect->anchoredPosition());
  }
  ShowTooltip();
  // Paints the owned look directly instead of asking for the state, then sets the flag that stops
  // later refreshes from undoing it.
  if (_upgradeDescription && _upgradeDescription->MarkIconCompletedUntilnextUIRefresh) {
    _colorState = 1;
    for (const engine::Ref<UIColorSwapper>& swapper : UiColorSwappers)
      if (swapper) swapper->SetColorIndex(1);
    for (const engine::Ref<engine::Image>& line : _lines)
      if (line) line->SetColor(LineUnlockedColor);
    setActive(DisabledOverlay.get(), false);
    if (SelectableFrame) setActive(SelectableFrame->gameObject(), false);
    _isTemporarilyLockedToCompleted = true;
  }
  return true;
}

// Touch is left out because OnButtonClicked handles the tooltip there.
void UpgradeUIIcon::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
  if (!touchInput()) ShowTooltip();
}

void UpgradeUIIcon::OnPointerExit(engine::PointerEventData& /*eventData*/) {
  if (!touchInput()) HideTooltip();
}

void UpgradeUIIcon::OnSelect(engine::BaseEventData& /*eventData*/) { ShowTooltip(); }

void UpgradeUIIcon::OnDeselect(engine::BaseEventData& /*eventData*/) { HideTooltip(); }

// The button on the same object turns a submit into its click.
void UpgradeUIIcon::OnSubmit(engine::BaseEventData& /*eventData*/) {}

void UpgradeUIIcon::ShowTooltip() {
  UpgradeUI* menu = Menu.get();
  // While the menu picks at random, tooltips and scale are left alone; HideTooltip has the same
  // guard.
  if (menu == nullptr || menu->IsInRandomSelectionMode()) return;
  menu->ShowToolip(this);
  SetScaleToMouseOver();
}

void UpgradeUIIcon::HideTooltip() {
  UpgradeUI* menu = Menu.get();
  if (menu == nullptr || menu->IsInRandomSelectionMode()) return;
  menu->HideTooltip();
  transform()->SetLocalScale(engine::Vector3::one());
}

void UpgradeUIIcon::SetScaleToMouseOver() { transform()->SetLocalScale(engine::Vector3(1.1f, 1.1f, 1.1f)); }

// Stores an end time, not a duration: called at 12.0 with 0.1, the overlay goes in the first
// Update at or after 12.1. Calling again replaces the end time.
void UpgradeUIIcon::SetRandomSelectionActive(float timeToStayVisible) {
  setActive(RandomSelectionOverlay.get(), true);
  _timeToHideRandomSelectionOverlay = engine::Time::time() + timeToStayVisible;
}

void UpgradeUIIcon::Update() {
  // A value of -1 means no highlight is pending, so the test costs nothing more on ordinary
  // frames.
  if (_timeToHideRandomSelectionOverlay > 0.0f && engine::Time::time() >= _timeToHideRandomSelectionOverlay) {
    setActive(RandomSelectionOverlay.get(), false);
    _timeToHideRandomSelectionOverlay = -1.0f;
  }
}
