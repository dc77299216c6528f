#pragma once
// The inspector's row, shown while an animation is selected, choosing which
// of the object's animation-callable methods the animation calls at the
// current frame. The empty first option adds and removes nothing; every
// choice marks the level as changed.

#include <vector>

#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/LevelEditorMethod.h"

namespace engine {
class Dropdown;
class RectTransform;
class Text;
}  // namespace engine

class ObjectPlacedInLevel;

class CustomInspectorMethodCalledFromAnimationDropdown : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> DropdownField;
  engine::Ref<engine::Text> Label;

  static CustomInspectorMethodCalledFromAnimationDropdown* Create(engine::RectTransform* parent);

  void Initialize(ObjectPlacedInLevel* targetObject, const std::vector<LevelEditorMethod>& methodsToRender);
  void OnValueChangedFromInspector();

 protected:
  void OnDestroy() override;

 private:
  void fill();

  std::vector<LevelEditorMethod> _methods;
  engine::Ref<ObjectPlacedInLevel> _targetObject;
  LevelEditorEventListener _previewListener;
  bool _hasAddedEventListeners = false;
  bool _isRefreshingDropDown = false;
};
