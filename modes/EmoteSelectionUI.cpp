/*
 * Passes each selector call on to one current presentation and closes it on mode or scheme
 * changes. Awake picks the presentation, and Start then finds the managers, hands them to both
 * wheel and grid, hides both and begins listening. From then on the public calls go through
 * selector(), which tolerates a presentation that is absent. OnDestroy undoes the two
 * subscriptions made in Start.
 */
#include "modes/EmoteSelectionUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Delegate.h"
#include "input/InputManager.h"
#include "input/TouchControlsUI.h"
#include "modes/EmoteManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/UIFactory.h"

namespace {
using PlainCallback = GlobalEventManager::Callback;
using SchemeCallback = engine::Delegate<void(TouchControlsScheme)>;
}  // namespace

void EmoteSelectionUI::Awake() { _currentSelector = Wheel; }

// The fallback to Wheel covers calls made before Awake has chosen a selector and a reference that
// no longer holds. The result can still be null, so each caller checks it.
IEmoteSelectionUI* EmoteSelectionUI::selector() const {
  return _currentSelector ? _currentSelector.get() : Wheel.get();
}

void EmoteSelectionUI::Start() {
  // These lookups replace whatever an earlier Initialize stored, and both presentations receive
  // the values found here.
  _inputManager = InputManager::Instance();
  _emoteManager = EmoteManager::Instance();
  const GameUIRoot* root = GameUIRoot::Instance();
  _touchControls = root != nullptr ? root->TouchControlsUI.get() : nullptr;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->AddEventListener(GlobalEvents::InterfaceInputModeChanged,
                             PlainCallback::Bind(this, &EmoteSelectionUI::onInterfaceInputModeChanged));
  if (EmoteSelectionWheelUI* wheel = Wheel.get()) {
    wheel->Initialize(_inputManager, _emoteManager, _touchControls.get());
    // Hidden after initialising, so both presentations start closed whatever state they were built
    // in.
    wheel->Hide();
  }
  if (EmoteSelectionGridUI* grid = Grid.get()) {
    grid->Initialize(_inputManager, _emoteManager, _touchControls.get());
    grid->Hide();
  }
  if (TouchControlsUI* touch = _touchControls.get())
    touch->OnControlSchemeChanged.AddListener(SchemeCallback::Bind(this, &EmoteSelectionUI::onControlSchemeChanged));
  // Set at the end of Start, so an object destroyed before it ever started has nothing to
  // unsubscribe.
  _listening = true;
}

void EmoteSelectionUI::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::InterfaceInputModeChanged,
                                PlainCallback::Bind(this, &EmoteSelectionUI::onInterfaceInputModeChanged));
  // The touch controls are held through a Ref and looked up again here, since they may have gone
  // before this object.
  if (TouchControlsUI* touch = _touchControls.get())
    touch->OnControlSchemeChanged.RemoveListener(SchemeCallback::Bind(this, &EmoteSelectionUI::onControlSchemeChanged));
  _listening = false;
}

void EmoteSelectionUI::Initialize(InputManager* inputManager, EmoteManager* emoteManager,
                                  TouchControlsUI* touchControls) {
  _inputManager = inputManager;
  _emoteManager = emoteManager;
  _touchControls = touchControls;
}

void EmoteSelectionUI::Show() {
  if (IEmoteSelectionUI* current = selector()) current->Show();
}

void EmoteSelectionUI::Hide() {
  if (IEmoteSelectionUI* current = selector()) current->Hide();
}

bool EmoteSelectionUI::IsActive() const {
  const IEmoteSelectionUI* current = selector();
  // Without a presentation the selector counts as inactive.
  return current != nullptr && current->IsActive();
}

void EmoteSelectionUI::OnLocalEmoteKeyHeld(IFPMoveCommandInput& moveCommand) {
  if (IEmoteSelectionUI* current = selector()) current->OnLocalEmoteKeyHeld(moveCommand);
}

void EmoteSelectionUI::OnLocalEmoteKeyUp(bool shouldTriggerEmote) {
  if (IEmoteSelectionUI* current = selector()) current->OnLocalEmoteKeyUp(shouldTriggerEmote);
}

// Every mode keeps the wheel; a change of mode closes it.
void EmoteSelectionUI::onInterfaceInputModeChanged() {
  // Hide must come before the assignment: it acts on the current selector, so assigning first
  // could leave a different, open presentation on screen.
  Hide();
  _currentSelector = Wheel;
}

void EmoteSelectionUI::onControlSchemeChanged(TouchControlsScheme scheme) {
  // Other schemes leave an open selector alone, and the choice of presentation does not change
  // with the scheme.
  if (scheme == TouchControlsScheme::Spaceship) Hide();
}

EmoteSelectionUI* EmoteSelectionUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Stretched("EmoteSelectionUI", parent);
  EmoteSelectionWheelUI* wheel = EmoteSelectionWheelUI::Create("EmoteSelectionWheel", root);
  EmoteSelectionGridUI* grid = EmoteSelectionGridUI::Create("EmoteSelectionGrid", root);
  // Awake copies Wheel, but forwarding does not depend on that copy: selector() reads Wheel itself
  // when the copy is empty, so it works once these fields are filled.
  return UIFactory::Make<EmoteSelectionUI>(root, [&](EmoteSelectionUI& selection) {
    selection.Wheel = wheel;
    selection.Grid = grid;
  });
}
