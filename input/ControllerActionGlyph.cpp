/*
 * Keeps a button prompt in step with the input mode and the player's bindings. A mode change
 * redraws it at once, while a remapped key only raises a flag that Update acts on. A redraw picks
 * the action, tries the active pad, then the mouse and the keyboard, and ends with a picture, a
 * name or "N/A". The tutorial tracker polls the same action each frame and tints the prompt's
 * image.
 */
#include "input/ControllerActionGlyph.h"

#include <memory>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/GamepadTemplateGlyphs.h"
#include "input/InputGraphicReplacement.h"
#include "input/InputManager.h"

using engine::mapping::ActionElementMap;
using engine::mapping::AxisRange;
using engine::mapping::ControllerType;
using engine::mapping::InputMapping;
using engine::mapping::Pole;

namespace {

// Switches the whole game object, not just the component; a null component is ignored.
void setActive(engine::Component* component, bool active) {
  if (component != nullptr) component->gameObject()->SetActive(active);
}

bool fitsRange(const ActionElementMap& map, AxisRange range) {
  switch (range) {
    // Full accepts either direction, while the other two ranges need a binding that pushes their
    // way.
    case AxisRange::Full: return true;
    case AxisRange::Positive: return map.axisContribution == Pole::Positive;
    case AxisRange::Negative: return map.axisContribution == Pole::Negative;
  }
  return false;
}

}  // namespace

std::string ControllerActionGlyph::getMobileActionName(const std::string& name) {
  if (name == "Secondary Attack") return "Secondary Weapon Mobile";
  return name + " Mobile";
}

std::string ControllerActionGlyph::ActualActionName() const {
  const InterfaceInputMode mode = InputManager::CurrentInterfaceMode();
  if (mode == InterfaceInputMode::TouchControls || mode == InterfaceInputMode::Controller) {
    std::string mobile = getMobileActionName(ActionName);
    // The mobile name is used only if the mapping layer defines such an action, so the result does
    // not name a missing twin.
    if (InputMapping::GetAction(mobile) != nullptr) return mobile;
  }
  return ActionName;
}

// ---- lifecycle ---------------------------------------------------------------

void ControllerActionGlyph::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::InterfaceInputModeChanged,
                             GlobalEventManager::Callback::Bind(this, &ControllerActionGlyph::onModeChanged));
    // Also tells OnEnable that Start has run, and OnDestroy that there is a listener to remove.
    _listeningToMode = true;
  }
  // The first drawing may have to wait for the input manager, so it runs as a routine while the
  // subscriptions are made right away.
  StartRoutine(refreshOnceInputIsReady());
  listenToRemaps(true);
}

engine::Routine ControllerActionGlyph::refreshOnceInputIsReady() {
  // The instance is fetched anew each frame, since it may not exist yet when the prompt starts.
  while (InputManager::Instance() == nullptr || !InputManager::Instance()->IsInitialized())
    co_await engine::Wait::NextFrame();
  updateHintGlyph();
}

void ControllerActionGlyph::OnEnable() {
  // The first enable comes before Start, which subscribes.
  if (_listeningToMode) listenToRemaps(true);
}

void ControllerActionGlyph::OnDisable() { listenToRemaps(false); }

void ControllerActionGlyph::OnDestroy() {
  listenToRemaps(false);
  if (!_listeningToMode) return;
  _listeningToMode = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::InterfaceInputModeChanged,
                                GlobalEventManager::Callback::Bind(this, &ControllerActionGlyph::onModeChanged));
}

void ControllerActionGlyph::listenToRemaps(bool listen) {
  // Makes repeated calls harmless: Start, OnEnable, OnDisable and OnDestroy can all call this
  // without adding or removing the handler twice.
  if (!GameVersionManager::IsGooglePlayPCBuild() || listen == _listeningToRemaps) return;
  // Bound to the same object and method each time, so the listener removed matches the one added.
  const auto handler =
      engine::Event<engine::KeyCode, engine::KeyCode>::Listener::Bind(this, &ControllerActionGlyph::onKeyRemapped);
  if (listen) {
    GoogleInputSDK::InputGraphicReplacement::KeyRemapped.AddListener(handler);
  } else {
    GoogleInputSDK::InputGraphicReplacement::KeyRemapped.RemoveListener(handler);
  }
  _listeningToRemaps = listen;
}

void ControllerActionGlyph::onKeyRemapped(engine::KeyCode, engine::KeyCode) {
  // Only marks the prompt as stale, so several remaps before the next Update cost one redraw. In
  // the other modes no keyboard key is being shown.
  if (!ActionName.empty() && InputManager::CurrentInterfaceMode() == InterfaceInputMode::KeyboardMouse)
    _updateHint = true;
}

void ControllerActionGlyph::Update() {
  if (_updateHint) updateHintGlyph();
}

// ---- the prompt --------------------------------------------------------------

void ControllerActionGlyph::updateHintGlyph() {
  if (ActionName.empty()) return;
  // Cleared before drawing, so Update does not repeat the work every frame.
  _updateHint = false;
  const InputManager* input = InputManager::Instance();
  const InterfaceInputMode mode = InputManager::CurrentInterfaceMode();
  engine::Image* image = ImageToRenderAs.get();
  if (mode == InterfaceInputMode::TouchControls) {
    // Touch mode disables the image component and leaves its object alone; the other modes enable
    // the component again below.
    if (image != nullptr) image->SetEnabled(false);
    setActive(FallBackText.get(), false);
    if (TouchPromptObject) TouchPromptObject->SetActive(true);
    return;
  }
  if (TouchPromptObject) TouchPromptObject->SetActive(false);
  if (image != nullptr) image->SetEnabled(true);

  const engine::mapping::InputAction* action =
      InputMapping::GetAction(mode == InterfaceInputMode::Controller ? getMobileActionName(ActionName) : ActionName);
  // An action without a mobile twin is looked up under its plain name.
  if (action == nullptr) action = InputMapping::GetAction(ActionName);
  const engine::mapping::Player* player = InputMapping::GetPlayer(0);

  bool found = false;
  // The pad is tried first whenever it is active, even in KeyboardMouse mode.
  if (input != nullptr && input->IsControllerActive() && player != nullptr && player->controllers.joystickCount() > 0)
    found = findActionGlyph(player, player->controllers.GetLastActiveController(), action);
  // Mouse and keyboard bindings are considered only in KeyboardMouse mode, and only if the pad
  // gave nothing.
  if (mode != InterfaceInputMode::KeyboardMouse || found) return;
  // The mouse goes before the keyboard: an action on both the left button and F shows the left
  // button.
  if (findActionGlyph(player, InputMapping::mouse(), action)) return;
  if (findActionGlyph(player, InputMapping::keyboard(), action)) return;
  if (FallBackText) {
    setActive(image, false);
    FallBackText->gameObject()->SetActive(true);
    FallBackText->SetText("N/A");
  }
}

bool ControllerActionGlyph::findActionGlyph(const engine::mapping::Player* player,
                                            const engine::mapping::Controller* controller,
                                            const engine::mapping::InputAction* action) {
  // Callers pass lookups on unchecked; a missing player, device or action simply counts as not
  // found.
  if (player == nullptr || controller == nullptr || action == nullptr) return false;
  // _elementMaps is a member so that its storage can be reused from one redraw to the next.
  player->GetElementMapsWithAction(*controller, action->id, _elementMaps);
  const ActionElementMap* map = nullptr;
  // The loop does not stop at the first match, so the last fitting element wins. With W and then
  // Up Arrow on the positive side, Up Arrow is shown.
  for (const ActionElementMap* candidate : _elementMaps)
    if (fitsRange(*candidate, ActionAxisRange)) map = candidate;
  if (map == nullptr) return false;

  const InputManager* input = InputManager::Instance();
  std::shared_ptr<engine::Sprite> icon;
  std::string elementName = map->elementIdentifierName;
  switch (controller->type()) {
    case ControllerType::Keyboard: {
      engine::KeyCode key = map->keyCode;
      if (GameVersionManager::IsGooglePlayPCBuild()) {
        const engine::KeyCode replaced = GoogleInputSDK::InputGraphicReplacement::CheckIfKeycodeIsOverriden(key);
        // Without a picture the label names the key the player chose, not the old one.
        if (replaced != key) elementName = std::string(engine::KeyCodeName(replaced));
        key = replaced;
      }
      if (input != nullptr) icon = input->GetKeyboardIcon(key);
      break;
    }
    case ControllerType::Mouse:
      if (input != nullptr) icon = input->GetMouseIcon(map->elementIdentifierId);
      break;
    case ControllerType::Joystick:
      if (input != nullptr)
        icon = input->GetControllerIcon(controller->hardwareTypeGuid(), map->elementIdentifierId,
                                        static_cast<int>(ActionAxisRange));
      // The template's picture steps in when the input manager has none for this pad model and
      // element.
      if (icon == nullptr) icon = GamepadTemplateGlyphs::GetIcon(controller, map);
      break;
    case ControllerType::Custom: break;
  }

  engine::Image* image = ImageToRenderAs.get();
  if (icon == nullptr) {
    // With neither picture nor name there is nothing to show, and false lets the caller try the
    // next device.
    if (elementName.empty()) return false;
    setActive(image, false);
    if (FallBackText) {
      FallBackText->gameObject()->SetActive(true);
      FallBackText->SetText(elementName);
    }
    // A written name counts as found too, so the search ends here.
    return true;
  }
  if (image != nullptr) {
    image->SetSprite(std::move(icon));
    // An earlier redraw may have switched the image's object off in favour of the label, so
    // setting the sprite alone would not show it.
    image->gameObject()->SetActive(true);
  }
  setActive(FallBackText.get(), false);
  return true;
}

// ---- tutorial press tracker ---------------------------------------------------

void ControllerActionGlyphTutorialPressTracker::Start() { _glyph = GetComponent<ControllerActionGlyph>(); }

void ControllerActionGlyphTutorialPressTracker::Update() {
  const engine::mapping::Player* player = InputMapping::GetPlayer(0);
  if (!_glyph || player == nullptr) return;
  // Asked for every frame, so the tracker follows the player from one input mode to another.
  const std::string name = _glyph->ActualActionName();
  const engine::mapping::InputAction* action = InputMapping::GetAction(name);
  bool pressing = false;
  switch (_glyph->ActionAxisRange) {
    case AxisRange::Full: pressing = player->GetButton(name); break;
    // A direction counts only past 0.7 of the axis: 0.5 is no press, 0.8 is a positive one and
    // -0.8 a negative one.
    case AxisRange::Positive: pressing = action != nullptr && player->GetAxisRaw(action->id) > 0.7f; break;
    case AxisRange::Negative: pressing = action != nullptr && player->GetAxisRaw(action->id) < -0.7f; break;
  }
  _isCurrentlyPressing = pressing;
  engine::Image* image = _glyph->ImageToRenderAs.get();
  if (pressing) {
    // Not reset here, so after the first press the image alternates between PressColor and
    // HasPressedColor. Before it, the colour is left alone.
    _hasBeenPressed = true;
    if (image != nullptr) image->SetColor(PressColor);
  } else if (_hasBeenPressed && image != nullptr) {
    image->SetColor(HasPressedColor);
  }
}
