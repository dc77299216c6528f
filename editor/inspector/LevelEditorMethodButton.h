#pragma once
// A button of the inspector that calls one of the selected object's editor
// methods, labelled with the method's name spaced at its capitals.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/LevelEditorMethod.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class LevelEditorMethodButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NameLabel;

  static LevelEditorMethodButton* Create(engine::RectTransform* parent);

  void Initialize(const LevelEditorMethod& method);
  void OnButtonClicked();

 private:
  LevelEditorMethod _levelEditorMethod;
};
