#pragma once
// One of the inspector's three transform panels: the monitored transform's
// local position, rotation (Euler degrees) or scale in three number inputs,
// shown rounded to hundredths. Typing sets the transform, telling the placed
// object before and after so that a selected animation records a keyframe.
// The panel ignores input changes for 0.2 s after it shows values, so its own
// display never moves anything. The scale panel keeps every component at
// 0.01 or more.

#include <array>
#include <string>

#include "editor/LevelEditorEventListener.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class InputField;
class RectTransform;
class Transform;
}  // namespace engine

class InspectorValueDragger;
class ObjectPlacedInLevel;

class InspectorVector3Panel : public engine::Behaviour {
 public:
  TransformValueType TransformType = TransformValueType::Position;
  engine::Ref<engine::InputField> InputX;
  engine::Ref<engine::InputField> InputY;
  engine::Ref<engine::InputField> InputZ;
  engine::Color NormalBackroundColor{0.12f, 0.16f, 0.22f, 1.0f};
  engine::Color AnimatedBackroundColor{0.55f, 0.42f, 0.12f, 1.0f};
  bool PositiveValuesOnly = false;
  std::array<engine::Ref<InspectorValueDragger>, 3> ValueDraggers;
  float DragInputValueChangeMultiplier = 1.0f;

  static constexpr float kIgnoreChangesSeconds = 0.2f;
  static constexpr float kSmallestPositiveValue = 0.01f;

  // A panel titled `title` with three labelled inputs and their draggers.
  static InspectorVector3Panel* Create(engine::RectTransform* parent, const char* name, const std::string& title,
                                       TransformValueType type, bool positiveValuesOnly);

  // A null override monitors the object's own transform.
  void SetObjectToMonitor(ObjectPlacedInLevel* objectPlacedInLevel, engine::Transform* transformOverride);
  void OnXYZValueChangedFromInputField();
  void OnXYZValueInputFieldEditEnded();
  engine::Transform* GetMonitoredTransform() const { return _objectToMonitorTransform.get(); }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void refreshInputValues();
  // Events of one frame (a drag of many objects) refresh once, at its end.
  void markForRefresh() { _refreshPending = true; }
  bool allThreeParse(engine::Vector3& out) const;
  void setInput(engine::InputField* input, float value);
  std::array<engine::InputField*, 3> inputs() const;

  engine::Ref<engine::Transform> _objectToMonitorTransform;
  engine::Ref<ObjectPlacedInLevel> _objectToMonitor;
  float _timeToStartRespectingValueChanges = 0.0f;
  std::array<LevelEditorEventListener, 5> _listeners;
  bool _isWritingInputs = false;
  bool _refreshPending = false;
};
