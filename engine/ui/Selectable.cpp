/*
 * Keeps a registry of enabled controls, works out the visual state of each from a few flags, and
 * finds the neighbour to move to. Event handlers change a flag and call Refresh, which derives the
 * state afresh and hands it to DoStateTransition for tinting, so no state is stored that could go
 * stale. Navigation searches the same registry in OnMove. Canvas groups feed in from above: a
 * change in one refreshes the registered controls below it, and IsInteractable walks the groups
 * again each time it is asked.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The point on the rect's edge that `direction` (local) leaves it through.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 direction) {
  // A missing rect yields the local origin, so the search can still start from the object itself.
  if (rect == nullptr) return Vector3::zero();
  if (direction != Vector2::zero()) {
    // Dividing by the larger component puts the direction on the border of a square from -1 to 1,
    // which is then stretched by half the rect's size. For example (3, 4) becomes (0.75, 1), which
    // on a 200 by 100 rect is 75 right of and 50 above the centre. The zero test avoids a division
    // by zero and leaves the centre as the result.
    const float m = std::max(std::fabs(direction.x), std::fabs(direction.y));
    direction = direction / m;
  }
  const Rect r = rect->rect();
  const Vector2 p = r.center() + Vector2{r.width() * 0.5f * direction.x, r.height() * 0.5f * direction.y};
  return {p.x, p.y, 0};
}

}  // namespace

// The pointer, selection and registration flags keep their false defaults. If _registered were
// copied as true, the copy's OnEnable would skip adding it to _all and navigation would never find
// it.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      _interactable(other._interactable),
      _transition(other._transition),
      _colors(other._colors),
      _navigation(other._navigation) {}

void Selectable::OnEnable() {
  // The guard keeps a control from entering the registry twice if this runs again without an
  // OnDisable between.
  if (!_registered) {
    _all.push_back(this);
    _registered = true;
  }
  const EventSystem* system = EventSystem::current();
  // OnDisable cleared this flag, so it is read back from the event system in case the object is
  // already the selected one.
  _hasSelection = system != nullptr && system->currentSelectedGameObject() == gameObject();
  Refresh(true);
}

void Selectable::OnDisable() {
  std::erase(_all, this);
  _registered = false;
  _pointerInside = _pointerDown = _hasSelection = false;
  // Calls the transition directly because Refresh returns early on an inactive control, which
  // would leave the last tint in place.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool on) {
  if (on == _interactable) return;
  _interactable = on;
  if (!on) {
    // A control that is switched off gives up the selection first, so the Refresh below already
    // sees the final flags.
    if (EventSystem* system = EventSystem::current();
        system != nullptr && system->currentSelectedGameObject() == gameObject())
      system->SetSelectedGameObject(nullptr);
  }
  Refresh(false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the priority. A selected control under the pointer reports Selected,
// not Highlighted, and a press dragged off the control stops being Pressed but becomes so again
// when the pointer returns with the button still held.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_hasSelection) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
  if (!IsActive()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  // With another transition mode the graphic keeps the colour it last had; nothing here resets it.
  if (_transition != Transition::ColorTint) return;
  Graphic* graphic = _targetGraphic.get();
  if (graphic == nullptr) return;
  Color tint = _colors.normalColor;
  switch (state) {
    case SelectionState::Normal: tint = _colors.normalColor; break;
    case SelectionState::Highlighted: tint = _colors.highlightedColor; break;
    case SelectionState::Pressed: tint = _colors.pressedColor; break;
    case SelectionState::Selected: tint = _colors.selectedColor; break;
    case SelectionState::Disabled: tint = _colors.disabledColor; break;
  }
  graphic->CrossFadeColor(tint * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration, true, true);
}

// Expects a world-space direction. It is turned into local space to pick the starting point on
// this control's edge, and that point is taken back to world space, so distances run from the edge
// to the centres of the others.
Selectable* Selectable::FindSelectable(Vector3 direction) const {
  direction = direction.normalized();
  const Transform* t = transform();
  const Vector3 localDirection = Quaternion::Inverse(t->rotation()) * direction;
  const Vector3 position = t->TransformPoint(PointOnRectEdge(rectTransform(), {localDirection.x, localDirection.y}));
  const bool wrap = _navigation.wrapAround && (_navigation.mode == Navigation::Mode::Horizontal ||
                                               _navigation.mode == Navigation::Mode::Vertical);
  float bestScore = -Mathf::Infinity;
  float farthest = -Mathf::Infinity;
  Selectable* best = nullptr;
  Selectable* wrapped = nullptr;
  for (Selectable* other : _all) {
    // Controls with navigation mode None are skipped as targets too, not just as starting points.
    if (other == this || !other->IsInteractable() || !other->IsActive() ||
        other->_navigation.mode == Navigation::Mode::None)
      continue;
    const RectTransform* rect = other->rectTransform();
    const Vector3 center =
        rect != nullptr ? Vector3{rect->rect().center().x, rect->rect().center().y, 0} : Vector3::zero();
    const Vector3 toOther = other->transform()->TransformPoint(center) - position;
    const float dot = Vector3::Dot(direction, toOther);
    if (wrap && dot < 0) {
      // Wrapping lands on the control farthest the other way.
      const float distance = -dot;
      if (distance > farthest) farthest = distance, wrapped = other;
      continue;
    }
    // Past this test the offset cannot be zero, so the division below is well defined.
    if (dot <= 0) continue;
    // Dividing by the squared distance rewards both nearness and alignment. A centre 100 straight
    // ahead scores 100 / 10000 = 0.01, while one 100 ahead and 100 aside scores 100 / 20000 =
    // 0.005, the same as one 200 straight ahead. On a tie the control registered earlier wins.
    const float score = dot / toOther.sqrMagnitude();
    if (score > bestScore) bestScore = score, best = other;
  }
  // The wrapped candidate counts only when nothing lies ahead.
  return best != nullptr ? best : wrapped;
}

Selectable* Selectable::FindSelectableOnLeft() const {
  if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnLeft.get();
  // The mode values work as bits: Horizontal is 1, Vertical is 2 and Automatic is 3, so it passes
  // both tests, while Explicit (4) is handled above and returns its neighbour even when that is
  // null. The direction follows the control's own rotation.
  if ((static_cast<int>(_navigation.mode) & 1) != 0) return FindSelectable(transform()->rotation() * Vector3::left());
  return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
  if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnRight.get();
  if ((static_cast<int>(_navigation.mode) & 1) != 0) return FindSelectable(transform()->rotation() * Vector3::right());
  return nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
  if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnUp.get();
  if ((static_cast<int>(_navigation.mode) & 2) != 0) return FindSelectable(transform()->rotation() * Vector3::up());
  return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
  if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnDown.get();
  if ((static_cast<int>(_navigation.mode) & 2) != 0) return FindSelectable(transform()->rotation() * Vector3::down());
  return nullptr;
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
  // Without an active target the event stays unused and the selection does not move.
  if (target != nullptr && target->IsActive()) {
    eventData.SetSelectedObject(target->gameObject());
    eventData.Use();
  }
}

void Selectable::OnMove(AxisEventData& eventData) {
  switch (eventData.moveDir) {
    case MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
    case MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
    case MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

void Selectable::Select() {
  EventSystem* system = EventSystem::current();
  // Refuses while a selection change is under way, so a call made from a select or deselect
  // handler cannot nest another one.
  if (system == nullptr || system->alreadySelecting()) return;
  system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable() && _navigation.mode != Navigation::Mode::None && eventData.eventSystem() != nullptr)
    eventData.eventSystem()->SetSelectedGameObject(gameObject());
  // Recorded even when the control is not interactable; currentSelectionState tests for Disabled
  // first, so no pressed tint appears.
  _pointerDown = true;
  Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  _pointerDown = false;
  Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  // _pointerDown is kept, since the button may still be held when the pointer comes back.
  _pointerInside = false;
  Refresh(false);
}

void Selectable::OnSelect(BaseEventData&) {
  _hasSelection = true;
  Refresh(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  _hasSelection = false;
  Refresh(false);
}

// --- CanvasGroup ---------------------------------------------------------------------

void CanvasGroup::SetInteractable(bool on) {
  if (on == _interactable) return;
  _interactable = on;
  NotifySelectables();
}

// Disabled groups are ignored by the upward walk, so switching one on or off can change what the
// controls below it may do.
void CanvasGroup::OnEnable() { NotifySelectables(); }
void CanvasGroup::OnDisable() { NotifySelectables(); }

void CanvasGroup::NotifySelectables() {
  // This loops over the live registry, so a DoStateTransition override reached from here must not
  // enable or disable controls: that would change the vector during the loop.
  for (Selectable* s : Selectable::allSelectables())
    if (s->transform()->IsChildOf(transform())) s->OnCanvasGroupChanged();
}

namespace {
// Walks the groups from `object` upwards: false at the first enabled group
// whose flag is off, true at one that ignores its parents or at the root.
template <class Flag>
bool GroupsAllow(const GameObject* object, Flag flag) {
  for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
    const GameObject* o = t->gameObject();
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      const auto* group = dynamic_cast<const CanvasGroup*>(o->componentAt(i));
      if (group == nullptr || !group->isActiveAndEnabled()) continue;
      // A group's own flag is tested before it can cut off its parents. One with the flag on that
      // ignores its parents allows the object even under a group that is off, but with its flag
      // off it still refuses.
      if (!flag(*group)) return false;
      if (group->ignoreParentGroups()) return true;
    }
  }
  return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  return GroupsAllow(object, [](const CanvasGroup& g) { return g.interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  return GroupsAllow(object, [](const CanvasGroup& g) { return g.blocksRaycasts(); });
}

}  // namespace engine
