/*
 * Shows a switch button for each weapon that the player's robot carries but does not hold. Global
 * events lead either to a plain refresh or, when the player's robot may have changed, to one that
 * first forgets the cached robot. A refresh looks the robot up if needed, sets the switches from
 * its weapons and then orders the shown ones in the bar. _activeWeaponSwitches records the shown
 * switches in the order of their appearance and drives that ordering.
 */
#include "input/touch/WeaponsBarTouchControlsUI.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Delegate.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using Callback = engine::Delegate<void()>;
using CharacterCallback = engine::Delegate<void(Character*)>;

void WeaponsBarTouchControlsUI::Start() { listen(true); }

void WeaponsBarTouchControlsUI::OnDestroy() {
  if (_listening) listen(false);
}

// Adds or removes the same list of listeners, so that the two cannot drift apart: an event added
// here is also removed on destruction.
void WeaponsBarTouchControlsUI::listen(bool attach) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  // Set only once a manager was found; without one nothing was added, and OnDestroy then has
  // nothing to remove.
  _listening = attach;
  const auto plain = [&](const char* name, void (WeaponsBarTouchControlsUI::*handler)()) {
    const Callback callback = Callback::Bind(this, handler);
    if (attach) {
      events->AddEventListener(name, callback);
    } else {
      events->RemoveEventListener(name, callback);
    }
  };
  // Events that carry a character need the typed calls, for adding as well as for removing.
  const auto withCharacter = [&](const char* name, void (WeaponsBarTouchControlsUI::*handler)(Character*)) {
    const CharacterCallback callback = CharacterCallback::Bind(this, handler);
    if (attach) {
      events->AddEventListener<Character*>(name, callback);
    } else {
      events->RemoveEventListener<Character*>(name, callback);
    }
  };
  withCharacter(GlobalEvents::UpgradesRefreshed, &WeaponsBarTouchControlsUI::onUpgradesRefreshed);
  plain(GlobalEvents::PlayerWeaponChanged, &WeaponsBarTouchControlsUI::refresh);
  plain(GlobalEvents::CloneActivated, &WeaponsBarTouchControlsUI::forgetAndRefresh);
  plain(GlobalEvents::ConsciousnessTransferComplete, &WeaponsBarTouchControlsUI::forgetAndRefresh);
  plain(GlobalEvents::ClientGainedControlOfCharacter, &WeaponsBarTouchControlsUI::forgetAndRefresh);
  withCharacter(GlobalEvents::CharacterControlGained, &WeaponsBarTouchControlsUI::onCharacterControlGained);
}

void WeaponsBarTouchControlsUI::OnEnable() { forgetAndRefresh(); }

// The cached robot would otherwise be used as long as the reference holds, even after the player
// has moved on to another one.
void WeaponsBarTouchControlsUI::forgetAndRefresh() {
  _firstPersonMover = nullptr;
  refresh();
}

void WeaponsBarTouchControlsUI::refresh() {
  if (!_firstPersonMover) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    _firstPersonMover = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  }
  const FirstPersonMover* robot = _firstPersonMover.get();
  // With no player robot the buttons stay as they were.
  if (robot == nullptr) return;
  // Updates the list before the loop below orders by it: with sword and then bow in the list, the
  // sword is moved to the front first and the bow after it, so the bow stands before the sword.
  setWeaponSwitches(*robot);
  // Each shown switch goes to the front in turn: the last shown stands first.
  for (const engine::Ref<engine::Transform>& shown : _activeWeaponSwitches)
    if (shown) shown->SetAsFirstSibling();
}

void WeaponsBarTouchControlsUI::setSwitch(const engine::Ref<engine::GameObject>& weaponSwitch, bool shown) {
  if (!weaponSwitch) return;
  weaponSwitch->SetActive(shown);
  engine::Transform* t = weaponSwitch->transform();
  const auto at = std::find_if(_activeWeaponSwitches.begin(), _activeWeaponSwitches.end(),
                               [t](const engine::Ref<engine::Transform>& r) { return r.get() == t; });
  // A switch that is already listed keeps its place and is not added twice; one that was hidden
  // and shows again goes to the end.
  if (shown && at == _activeWeaponSwitches.end()) _activeWeaponSwitches.emplace_back(t);
  if (!shown && at != _activeWeaponSwitches.end()) _activeWeaponSwitches.erase(at);
}

void WeaponsBarTouchControlsUI::setWeaponSwitches(const FirstPersonMover& robot) {
  _currentWeapon = robot.GetEquippedWeaponType();
  if (_useNextWeaponConfiguration) {
    for (const auto* s : {&_swordWeaponSwitch, &_bowWeaponSwitch, &_hammerWeaponSwitch, &_spearWeaponSwitch})
      if (*s) (*s)->SetActive(false);
    if (_nextWeaponSwitch) _nextWeaponSwitch->SetActive(true);
    return;
  }
  // A robot with sword and bow that holds the bow gets just the sword's switch.
  const auto carried = [&](WeaponType type) { return robot.HasWeapon(type) && type != _currentWeapon; };
  setSwitch(_swordWeaponSwitch, carried(WeaponType::Sword));
  setSwitch(_bowWeaponSwitch, carried(WeaponType::Bow));
  setSwitch(_hammerWeaponSwitch, carried(WeaponType::Hammer));
  setSwitch(_spearWeaponSwitch, carried(WeaponType::Spear));
  if (_nextWeaponSwitch) _nextWeaponSwitch->SetActive(false);
}

// The event is also raised for characters other than the player's, which are passed over here. The
// switches are set from the given robot directly, without touching the cached one or the order in
// the bar.
void WeaponsBarTouchControlsUI::onUpgradesRefreshed(Character* character) {
  auto* robot = dynamic_cast<FirstPersonMover*>(character);
  if (robot != nullptr && robot->IsMainPlayer()) setWeaponSwitches(*robot);
}

void WeaponsBarTouchControlsUI::onCharacterControlGained(Character* character) {
  if (character != nullptr && character->IsMainPlayer()) forgetAndRefresh();
}
