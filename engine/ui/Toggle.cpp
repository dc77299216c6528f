/*
 * Handles presses on buttons and toggles, and keeps the toggles of a group exclusive. Left clicks
 * and submits must find the control active and interactable before they raise onClick or flip the
 * value through Toggle::Set. A toggle that turns on tells its group, which writes the others'
 * _isOn directly instead of calling Set, so the change does not come back into the group. Toggles
 * join their group when enabled and leave it when disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// --- Button ------------------------------------------------------------------------

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// --- Toggle ------------------------------------------------------------------------

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = _group.get()) g->RegisterToggle(this);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = _group.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.get()) old->UnregisterToggle(this);
  _group = group;
  // An inactive toggle only remembers the group; OnEnable registers it later.
  if (group != nullptr && IsActive()) {
    group->RegisterToggle(this);
    if (_isOn) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  PlayEffect(true);
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  ToggleGroup* group = _group.get();
  if (group != nullptr && IsActive()) {
    // _isOn already has the new value here, so AnyTogglesOn sees the group as it would become.
    // Turning off the last toggle of a group without allowSwitchOff puts it back on, and listeners
    // are then told true.
    if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
      _isOn = true;
      group->NotifyToggleOn(this, notify);
    }
  }
  PlayEffect(false);
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = _graphic.get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

// --- ToggleGroup ----------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(_toggles, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  for (Toggle* other : _toggles) {
    if (other == toggle || !other->_isOn) continue;
    if (sendCallback) {
      // The value is cleared before the callback, so a listener reading isOn() sees the new state.
      other->_isOn = false;
      other->PlayEffect(false);
      other->onValueChanged.Invoke(false);
    } else {
      other->_isOn = false;
      other->PlayEffect(true);
    }
  }
}

void ToggleGroup::EnsureValidState() {
  // The first registered toggle is the default choice when none is on.
  if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
  // More than one on: keep the first.
  Toggle* first = GetFirstActiveToggle();
  if (first != nullptr) NotifyToggleOn(first);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : _toggles)
    if (t->isOn()) on.push_back(t);
  return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : _toggles)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allow = _allowSwitchOff;
  // Switching off is allowed for the loop, since Set would otherwise turn the last toggle back on.
  // The group's own setting returns afterwards.
  _allowSwitchOff = true;
  for (Toggle* t : _toggles) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  _allowSwitchOff = allow;
}

}  // namespace engine
