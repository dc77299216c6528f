#pragma once
// An on/off control: a click or submit flips it (within a group, turning one
// on turns the others off; the last one stays on unless the group allows
// switching off). Its graphic (the check mark) shows while it is on.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  // Changes the value without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return _group.get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return _graphic.get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void InternalToggle();
  void PlayEffect(bool instant);
  bool _isOn = false;
  Ref<ToggleGroup> _group;
  Ref<Graphic> _graphic;
};

}  // namespace engine
