/*
 * Places and reveals a button relative to the finger's drag. The region's callbacks only record
 * the drag state and positions; Update turns them into a button position and a visibility
 * decision, converting from screen pixels to the canvas's reference units. Separately, the upgrade
 * event switches the button between its jetpack and dash forms. Start looks up the components that
 * both paths use, and OnDestroy undoes its subscriptions.
 */
#include "input/touch/TouchControlsJetpackOffsetButton.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "robots/FirstPersonMover.h"
#include "ui/text/LocalizedTextField.h"

using engine::Vector2;
using PositionCallback = engine::Delegate<void(Vector2)>;

void TouchControlsJetpackOffsetButton::Start() {
  _touchButton = GetComponent<engine::mapping::TouchButton>();
  _touchButtonRectTransform = GetComponent<engine::RectTransform>();
  _canvasScaler = GetComponentInParent<engine::CanvasScaler>(true);
  // Hidden from the outset, since no drag is under way yet.
  setShown(false);
  if (_movementRegion) {
    _movementRegion->onBeginDrag().AddListener(
        PositionCallback::Bind(this, &TouchControlsJetpackOffsetButton::OnRegionBeginDrag));
    _movementRegion->onDrag().AddListener(
        PositionCallback::Bind(this, &TouchControlsJetpackOffsetButton::OnRegionDrag));
    _movementRegion->onEndDrag().AddListener(
        PositionCallback::Bind(this, &TouchControlsJetpackOffsetButton::OnRegionEndDrag));
    // Tracked apart from the global event, because the move region and the event manager can each
    // be absent on their own.
    _hasAddedEventListeners = true;
  }
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(
        GlobalEvents::UpgradesRefreshed,
        engine::Delegate<void(Character*)>::Bind(this, &TouchControlsJetpackOffsetButton::onUpgradesRefreshed));
    _listeningToEvents = true;
  }
}

void TouchControlsJetpackOffsetButton::OnDestroy() {
  if (_hasAddedEventListeners && _movementRegion) {
    _movementRegion->onBeginDrag().RemoveListener(
        PositionCallback::Bind(this, &TouchControlsJetpackOffsetButton::OnRegionBeginDrag));
    _movementRegion->onDrag().RemoveListener(
        PositionCallback::Bind(this, &TouchControlsJetpackOffsetButton::OnRegionDrag));
    _movementRegion->onEndDrag().RemoveListener(
        PositionCallback::Bind(this, &TouchControlsJetpackOffsetButton::OnRegionEndDrag));
  }
  _hasAddedEventListeners = false;
  // Leaves only the global event part undone, so the region's listeners have to be removed above
  // this return.
  if (!_listeningToEvents) return;
  _listeningToEvents = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<Character*>(
        GlobalEvents::UpgradesRefreshed,
        engine::Delegate<void(Character*)>::Bind(this, &TouchControlsJetpackOffsetButton::onUpgradesRefreshed));
}

// Visibility and interactability change together, so a hidden button takes no touches;
// IsButtonShown requires both.
void TouchControlsJetpackOffsetButton::setShown(bool shown) {
  if (!_touchButton) return;
  _touchButton->SetVisible(shown);
  _touchButton->SetInteractable(shown);
}

bool TouchControlsJetpackOffsetButton::IsButtonShown() const {
  return _touchButton && _touchButton->visible() && _touchButton->interactable();
}

void TouchControlsJetpackOffsetButton::OnRegionBeginDrag(Vector2 position) {
  _isDragging = true;
  _dragStartPos = position;
  // Starting from the same point makes the travel zero until the first drag callback; otherwise
  // the end of the previous drag would be measured against the new start.
  _movementRegionTouchPosition = position;
}

void TouchControlsJetpackOffsetButton::OnRegionDrag(Vector2 position) { _movementRegionTouchPosition = position; }

// Only ends the drag; the button is hidden by the next Update.
void TouchControlsJetpackOffsetButton::OnRegionEndDrag(Vector2 /*position*/) { _isDragging = false; }

void TouchControlsJetpackOffsetButton::Update() {
  if (!_isDragging) {
    setShown(false);
    return;
  }
  const float h = static_cast<float>(engine::Screen::currentResolution().height);
  // Without a canvas scaler the reference height equals the screen height, so the conversion
  // factor is 1.
  const float ry = _canvasScaler ? _canvasScaler->referenceResolution().y : h;
  // Guards the divisions below; the button keeps its current position and visibility in that case.
  if (h <= 0.0f || ry <= 0.0f) return;
  if (engine::RectTransform* rect = _touchButtonRectTransform.get()) {
    // Both anchors go to the parent's lower left corner, so the anchored position is measured from
    // there, like the drag position.
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(0.0f, 0.0f));
    // Both axes use the height ratio, which keeps the scale uniform. With a screen 1440 high and a
    // reference height of 720, a drag starting at (400, 300) puts the button at (200, 150 + 200) =
    // (200, 350).
    rect->SetAnchoredPosition(Vector2(_dragStartPos.x * ry / h, _dragStartPos.y * ry / h + _offsetMax));
  }
  const float buttonHeight = _touchButtonRectTransform ? _touchButtonRectTransform->rect().height() : 0.0f;
  // A button 60 units high appears once the finger has risen more than 200 - 120 = 80 units, which
  // is 160 pixels at that scale. A button taller than 100 makes the threshold negative and shows
  // as soon as the drag begins. With no rect transform the full offset is required.
  setShown((_movementRegionTouchPosition.y - _dragStartPos.y) / h * ry > _offsetMax - 2.0f * buttonHeight);
}

void TouchControlsJetpackOffsetButton::onUpgradesRefreshed(Character* character) {
  // The cast gives null for a null argument as well as for other kinds of character, so one check
  // covers both; robots other than the main player are ignored.
  auto* robot = dynamic_cast<FirstPersonMover*>(character);
  if (robot == nullptr || !robot->IsMainPlayer()) return;
  const bool jetpack = robot->HasUpgrade(UpgradeType::Jetpack);
  // The swipe-out behaviour and the label come from the same upgrade check, so both are set on
  // every refresh, including when the jetpack is gone.
  if (_touchButton) _touchButton->stayActiveOnSwipeOut = jetpack;
  if (LocalizedTextField* label = GetComponentInChildren<LocalizedTextField>(true))
    label->ChangeIDAndTryLocalize(jetpack ? "Jetpack" : "Dash");
}
