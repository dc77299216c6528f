#pragma once
// The base of every control the player can point at, select and navigate:
// its state (normal, highlighted, pressed, selected, disabled) tints the
// target graphic from a colour block; navigation finds the neighbour in a
// direction automatically (the nearest control that way, favouring the
// straightest line), along one axis only, or from explicit neighbours.
// A control is interactable when its own flag is set and no canvas group above
// it turns interaction off.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  static ColorBlock defaultColorBlock() { return {}; }
};

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
  static Navigation defaultNavigation() { return {}; }
};

class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable() = default;

  static const std::vector<Selectable*>& allSelectables() { return _all; }

  bool interactable() const { return _interactable; }
  void SetInteractable(bool on);
  // Own flag and every canvas group above.
  bool IsInteractable() const;
  Transition transition() const { return _transition; }
  void SetTransition(Transition transition) {
    _transition = transition;
    Refresh(true);
  }
  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& colors) {
    _colors = colors;
    Refresh(true);
  }
  Graphic* targetGraphic() const { return _targetGraphic.get(); }
  void SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    Refresh(true);
  }
  const Navigation& navigation() const { return _navigation; }
  void SetNavigation(const Navigation& navigation) { _navigation = navigation; }

  SelectionState currentSelectionState() const;
  bool IsHighlighted() const { return _pointerInside; }
  bool IsPressed() const { return _pointerDown && _pointerInside; }

  // Neighbours for navigation (null when there is none that way).
  Selectable* FindSelectable(Vector3 direction) const;
  virtual Selectable* FindSelectableOnLeft() const;
  virtual Selectable* FindSelectableOnRight() const;
  virtual Selectable* FindSelectableOnUp() const;
  virtual Selectable* FindSelectableOnDown() const;

  // Makes this the event system's selected object.
  virtual void Select();

  void OnMove(AxisEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // Re-reads the canvas groups (they call it when they change).
  void OnCanvasGroupChanged() { Refresh(false); }

 protected:
  Selectable(const Selectable& other);
  void OnEnable() override;
  void OnDisable() override;
  virtual void DoStateTransition(SelectionState state, bool instant);
  void Refresh(bool instant);
  void Navigate(AxisEventData& eventData, Selectable* target);

 private:
  static inline std::vector<Selectable*> _all;
  bool _interactable = true;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors;
  Ref<Graphic> _targetGraphic;
  Navigation _navigation;
  bool _pointerInside = false, _pointerDown = false, _hasSelection = false;
  bool _registered = false;
};

}  // namespace engine
