/*
 * Builds the crosshair widgets and keeps them in step with the player's robot, mostly by reacting
 * to events. Start evaluates visibility once and then subscribes refreshVisibility to the events
 * that can change the answer; SetCanBeVisible feeds the HUD's permission into the same check.
 * Update covers the one change it has to poll for, the robot disappearing. CrosshairSizeOverride
 * sits on the child object and sets its scale once at start.
 */
#include "ui/root/CrosshairsUI.h"

#include "combat/melee/WeaponType.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/photo/PhotoManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Start and OnDestroy both walk this list, so an event added here is subscribed and unsubscribed
// without further edits.
constexpr const char* kRefreshEvents[] = {GlobalEvents::PlayerWeaponChanged, GlobalEvents::CloneActivated,
                                          GlobalEvents::ConsciousnessTransferComplete, GlobalEvents::EnteredPhotoMode,
                                          GlobalEvents::ExitedPhotoMode};

FirstPersonMover* playerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
}

}  // namespace

CrosshairsUI* CrosshairsUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Stretched("CrosshairsUI", parent);
  engine::RectTransform* child = UIFactory::Rect("Crosshair", root);
  UIFactory::Panel("Dot", child)->SetRaycastTarget(false);
  engine::Image* left = UIFactory::Panel("LeftExtender", child);
  engine::Image* right = UIFactory::Panel("RightExtender", child);
  left->SetRaycastTarget(false);
  right->SetRaycastTarget(false);
  // Starts hidden, which matches the initial false of _isVisible, until refreshVisibility finds a
  // robot holding the bow.
  child->gameObject()->SetActive(false);
  UIFactory::ApplyLayout(*root, "crosshairs");
  CrosshairsUI* crosshairs = UIFactory::Make<CrosshairsUI>(root, [&](CrosshairsUI& c) {
    c.Child = child->gameObject();
    c.LeftExtender = left->rectTransform();
    c.RightExtender = right->rectTransform();
  });
  UIFactory::Make<CrosshairSizeOverride>(child, [](CrosshairSizeOverride&) {});
  return crosshairs;
}

void CrosshairSizeOverride::Start() {
  float scale = 0.0f;
  if (GameVersionManager::IsSwitchBuild()) {
    scale = sizeOverride;
  } else if (GameVersionManager::IsConsoleOrMobileBuild()) {
    scale = sizeOverrideOtherConsoles;
  } else {
    return;
  }
  transform()->SetLocalScale({scale, scale, scale});
}

void CrosshairsUI::Start() {
  refreshVisibility();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh = GlobalEventManager::Callback::Bind(this, &CrosshairsUI::refreshVisibility);
    for (const char* name : kRefreshEvents) events->AddEventListener(name, refresh);
    events->AddEventListener<FirstPersonMover*>(
        GlobalEvents::UpgradesRefreshed,
        GlobalEventManager::TypedCallback<FirstPersonMover*>::Bind(this, &CrosshairsUI::onUpgradesRefreshed));
    _listening = true;
  }
}

void CrosshairsUI::OnDestroy() {
  // Set only if Start found the event manager, so an object destroyed before that has nothing to
  // remove.
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Binds the same object and method as Start did, which is what identifies the listener to
    // remove.
    const auto refresh = GlobalEventManager::Callback::Bind(this, &CrosshairsUI::refreshVisibility);
    for (const char* name : kRefreshEvents) events->RemoveEventListener(name, refresh);
    events->RemoveEventListener<FirstPersonMover*>(
        GlobalEvents::UpgradesRefreshed,
        GlobalEventManager::TypedCallback<FirstPersonMover*>::Bind(this, &CrosshairsUI::onUpgradesRefreshed));
  }
}

void CrosshairsUI::SetCanBeVisible(bool canBeVisible) {
  _canBeVisible = canBeVisible;
  refreshVisibility();
}

// Works the whole state out from scratch, so it can be called at any time and repeatedly.
void CrosshairsUI::refreshVisibility() {
  const FirstPersonMover* robot = playerRobot();
  if (_canBeVisible && robot != nullptr && !PhotoManager::IsInPhotoMode()) {
    const IFirstPersonMoverState* state = robot->GetState();
    const bool bow = state != nullptr && state->EquippedWeaponType() == static_cast<int>(WeaponType::Bow);
    if (Child) Child->SetActive(bow);
    // True even when another weapon is held and the child is hidden: it means that the conditions
    // other than the weapon are met, and it keeps Update watching the robot.
    _isVisible = true;
    return;
  }
  if (Child) Child->SetActive(false);
  _isVisible = false;
}

void CrosshairsUI::onUpgradesRefreshed(FirstPersonMover* robot) {
  refreshVisibility();
  // The arrow-width upgrade widens the extenders; its value comes with the
  // upgrade catalogue, so they keep their designed width meanwhile.
  (void)robot;
}

void CrosshairsUI::Update() {
  if (!_isVisible) return;
  if (playerRobot() == nullptr) {
    if (Child) Child->SetActive(false);
    _isVisible = false;
    return;
  }
  if (Child) Child->transform()->SetLocalEulerAngles({0, 0, 0});
}
