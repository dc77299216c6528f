#pragma once
// The editor's property panel for one selected placed object: its display
// name, its position, rotation and scale panels (as far as its tool
// restriction allows), a row per editable value in the object's order, a
// button per editor method, the animation-method row while an animation is
// selected, the level-section row last among the values, and the object's
// description. The panel rebuilds on every selection, visibility or value
// change and sizes itself to its rows, up to its maximum height. With a body
// part of an animated robot selected it shows only that part's rotation.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/records/CustomInspectorValue.h"
#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

class InspectorVector3Panel;
class ObjectPlacedInLevel;

class LevelEditorInspector : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NameLabel;
  engine::Ref<InspectorVector3Panel> PositionPanel;
  engine::Ref<InspectorVector3Panel> RotationPanel;
  engine::Ref<InspectorVector3Panel> ScalePanel;
  engine::Ref<engine::ScrollRect> CustomValuesScrollRect;
  engine::Ref<engine::VerticalLayoutGroup> CustomFieldContainer;
  float UnexpandedPanelHeight = 150.0f;
  float ExpandedPanelMaxHeight = 600.0f;

  // The panel with its transform panels and row container under the parent (hidden).
  static LevelEditorInspector* Create(engine::RectTransform* parent);

  void refreshVisibility() { refreshVisibility(true); }
  void refreshVisibilityKeepScrollPosition() { refreshVisibility(false); }
  void refreshVisibility(bool resetScrollPosition);
  void refreshClampedHeightOfInspector();
  void renderCustomInspectorValue(const std::shared_ptr<CustomInspectorValue>& value);
  void AdjustTotalHeight(float fieldGrowthY);

  float GetTotalFieldEditorHeight() const { return _totalFieldEditorHeight; }
  int GetNumHiddenFields() const { return _numHiddenFields; }
  engine::RectTransform* GetRowContainer() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The one selected object, or null (found in a kept list: no allocation).
  ObjectPlacedInLevel* singleSelectedObject();
  void addHeightOf(const engine::RectTransform& row);

  bool _wasCustomRotationAllowedLastFrame = false;
  float _totalFieldEditorHeight = 0.0f;
  int _numHiddenFields = 0;
  float _heightFromFields = 0.0f;
  std::array<LevelEditorEventListener, 5> _listeners;
  std::string _shownName;
  std::vector<ObjectPlacedInLevel*> _selectionBuffer;
};
