#include "input/TouchControlsUI.h"

#include "core/persistence/records/TouchControlsLayoutData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "input/touch/TouchControlsLayoutUtility.h"
#include "platform/MobileDeviceType.h"
#include "ui/settings/SettingsManager.h"

namespace {

engine::Vector2 positionOf(const engine::Ref<engine::RectTransform>& control) {
  return control ? control->anchoredPosition() : engine::Vector2();
}

void place(const engine::Ref<engine::RectTransform>& control, engine::Vector2 position) {
  if (control) control->SetAnchoredPosition(position);
}

}  // namespace

// The twenty placed controls, in layout order.
constexpr engine::Ref<engine::RectTransform> TouchControlsUI::LayoutControls::*kPlacedControls[] = {
    &TouchControlsUI::LayoutControls::MovementJoystick,
    &TouchControlsUI::LayoutControls::WeaponsBar,
    &TouchControlsUI::LayoutControls::AttackButton,
    &TouchControlsUI::LayoutControls::JumpButton,
    &TouchControlsUI::LayoutControls::JetpackButton,
    &TouchControlsUI::LayoutControls::JetpackKickButton,
    &TouchControlsUI::LayoutControls::SecondaryAttackButton,
    &TouchControlsUI::LayoutControls::SpecialAttackButton,
    &TouchControlsUI::LayoutControls::TransferButton,
    &TouchControlsUI::LayoutControls::EmoteButtonParent,
    &TouchControlsUI::LayoutControls::AutotargetButton,
    &TouchControlsUI::LayoutControls::SpaceshipFlightJoystick,
    &TouchControlsUI::LayoutControls::ThrustersButton,
    &TouchControlsUI::LayoutControls::LasersButton,
    &TouchControlsUI::LayoutControls::MissilesButton,
    &TouchControlsUI::LayoutControls::BarrelRollLeftButton,
    &TouchControlsUI::LayoutControls::BarrelRollRightButton,
    &TouchControlsUI::LayoutControls::SpectatorMovementJoystick,
    &TouchControlsUI::LayoutControls::SpectatorJumpButton,
    &TouchControlsUI::LayoutControls::SpectatorJetpackButton,
};

TouchControlsUI::TouchControlsUI() { _raycastResults.reserve(16); }
TouchControlsUI::~TouchControlsUI() = default;

void TouchControlsUI::CaptureSceneLayout() {
  const LayoutControls& c = _layoutControls;
  auto layout = std::make_shared<TouchControlsLayoutData>();
  layout->Version = TouchControlsLayoutData::CurrentVersion;
  layout->MovementJoystickAnchoredPos = positionOf(c.MovementJoystick);
  layout->WeaponsBarAnchoredPos = positionOf(c.WeaponsBar);
  layout->AttackButtonAnchoredPos = positionOf(c.AttackButton);
  layout->JumpButtonAnchoredPos = positionOf(c.JumpButton);
  layout->JetpackButtonAnchoredPos = positionOf(c.JetpackButton);
  layout->JetpackKickButtonAnchoredPos = positionOf(c.JetpackKickButton);
  layout->SecondaryAttackButtonAnchoredPos = positionOf(c.SecondaryAttackButton);
  layout->SpecialAttackButtonAnchoredPos = positionOf(c.SpecialAttackButton);
  layout->TransferButtonAnchoredPos = positionOf(c.TransferButton);
  layout->EmoteButtonAnchoredPos = positionOf(c.EmoteButtonParent);
  layout->AutotargetButtonAnchoredPos = positionOf(c.AutotargetButton);
  layout->SpaceshipFlightJoystickAnchoredPos = positionOf(c.SpaceshipFlightJoystick);
  layout->ThrustersButtonAnchoredPos = positionOf(c.ThrustersButton);
  layout->LasersButtonAnchoredPos = positionOf(c.LasersButton);
  layout->MissilesButtonAnchoredPos = positionOf(c.MissilesButton);
  layout->BarrelRollLeftButtonAnchoredPos = positionOf(c.BarrelRollLeftButton);
  layout->BarrelRollRightButtonAnchoredPos = positionOf(c.BarrelRollRightButton);
  DefaultLayoutData = std::move(layout);
}

std::shared_ptr<TouchControlsLayoutData> TouchControlsUI::GetDefaultLayout() const {
  if (!_loadLayout) return DefaultLayoutData ? DefaultLayoutData->Clone() : nullptr;
  const char* resource =
      MobileDeviceType::Get() == MobileDeviceType::Phone ? PhoneLayoutResource : TabletLayoutResource;
  std::shared_ptr<TouchControlsLayoutData> read;
  if (const std::optional<std::string> text = engine::Resources::TryLoadText(resource); text && !text->empty())
    read = TouchControlsLayoutUtility::ReadLayout(*text, resource);
  return TouchControlsLayoutData::Migrate(read.get(), DefaultLayoutData.get());
}

std::shared_ptr<TouchControlsLayoutData> TouchControlsUI::GetCurrentLayout() const {
  const TouchControlsLayoutData* stored = nullptr;
  if (const SettingsManager* settings = SettingsManager::Instance()) stored = settings->GetTouchControlsLayout();
  if (stored != nullptr && !TouchControlsLayoutUtility::IsUsable(stored)) {
    engine::Debug::LogWarning("The stored touch layout holds a position out of bounds; the default layout is used");
    stored = nullptr;
  }
  const std::shared_ptr<TouchControlsLayoutData> defaults = GetDefaultLayout();
  return TouchControlsLayoutData::Migrate(stored, defaults.get());
}

std::vector<engine::RectTransform*> TouchControlsUI::PlacedControls() const {
  std::vector<engine::RectTransform*> controls;
  for (const auto member : kPlacedControls) {
    if (const engine::Ref<engine::RectTransform>& r = _layoutControls.*member) controls.push_back(r.get());
  }
  return controls;
}

void TouchControlsUI::setLayout(const TouchControlsLayoutData& l) {
  const LayoutControls& c = _layoutControls;
  place(c.MovementJoystick, l.MovementJoystickAnchoredPos);
  place(c.WeaponsBar, l.WeaponsBarAnchoredPos);
  place(c.AttackButton, l.AttackButtonAnchoredPos);
  place(c.JumpButton, l.JumpButtonAnchoredPos);
  place(c.JetpackButton, l.JetpackButtonAnchoredPos);
  place(c.JetpackKickButton, l.JetpackKickButtonAnchoredPos);
  place(c.SecondaryAttackButton, l.SecondaryAttackButtonAnchoredPos);
  place(c.SpecialAttackButton, l.SpecialAttackButtonAnchoredPos);
  place(c.TransferButton, l.TransferButtonAnchoredPos);
  place(c.EmoteButtonParent, l.EmoteButtonAnchoredPos);
  place(c.AutotargetButton, l.AutotargetButtonAnchoredPos);
  place(c.SpaceshipFlightJoystick, l.SpaceshipFlightJoystickAnchoredPos);
  place(c.ThrustersButton, l.ThrustersButtonAnchoredPos);
  place(c.LasersButton, l.LasersButtonAnchoredPos);
  place(c.MissilesButton, l.MissilesButtonAnchoredPos);
  place(c.BarrelRollLeftButton, l.BarrelRollLeftButtonAnchoredPos);
  place(c.BarrelRollRightButton, l.BarrelRollRightButtonAnchoredPos);
  place(c.SpectatorMovementJoystick, l.MovementJoystickAnchoredPos);
  place(c.SpectatorJumpButton, l.JumpButtonAnchoredPos);
  place(c.SpectatorJetpackButton, l.JetpackButtonAnchoredPos);
}

void TouchControlsUI::refreshLayout() {
  if (const std::shared_ptr<TouchControlsLayoutData> layout = GetCurrentLayout()) setLayout(*layout);
  // Every placed control stays inside the safe area, the default layout's too.
  for (engine::RectTransform* control : PlacedControls()) TouchControlsLayoutUtility::ClampToSafeArea(control);
}

// ---- tap targeting

bool TouchControlsUI::IsNearControl(engine::Vector2 screenPosition) const {
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
  if (canvas != nullptr) canvas = canvas->rootCanvas();
  const engine::Camera* camera = canvas == nullptr || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay
                                     ? nullptr
                                     : canvas->worldCamera();
  const float margin = _tapTargetingControlMargin * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
  for (const auto member : kPlacedControls) {
    const engine::RectTransform* control = (_layoutControls.*member).get();
    if (control == nullptr || !control->gameObject()->activeInHierarchy()) continue;
    engine::Vector3 corners[4];
    control->GetWorldCorners(corners);
    const engine::Vector2 bottomLeft = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 topRight = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    if (screenPosition.x >= bottomLeft.x - margin && screenPosition.x < topRight.x + margin &&
        screenPosition.y >= bottomLeft.y - margin && screenPosition.y < topRight.y + margin)
      return true;
  }
  return false;
}

bool TouchControlsUI::CheckIfTouchIsOverUIButton(engine::Vector2 position) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr) return false;
  _raycastResults.clear();
  events->RaycastAll(position, _raycastResults);
  if (_raycastResults.empty()) return false;
  const engine::GameObject* useButton = _useButton ? _useButton->gameObject() : nullptr;
  for (const engine::RaycastResult& result : _raycastResults)
    if (useButton != nullptr && result.gameObject == useButton) return false;
  const engine::GameObject* top = _raycastResults.front().gameObject;
  const bool overLookArea =
      (_movementRegion && top == _movementRegion->gameObject()) || (_lookPad && top == _lookPad->gameObject());
  return overLookArea && !IsNearControl(position);
}
