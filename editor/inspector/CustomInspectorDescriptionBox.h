#pragma once
// The inspector's last row: the selected object's description. Its height
// follows the text; once the text has been laid out (the row's first frame)
// it measures again and grows or shrinks the inspector by the difference.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine

class CustomInspectorDescriptionBox : public engine::Behaviour {
 public:
  static constexpr float kTextMargin = 15.0f;

  engine::Ref<engine::Text> DescriptionLabel;
  engine::Ref<engine::LayoutElement> LayoutElement;

  static CustomInspectorDescriptionBox* Create(engine::RectTransform* parent);

  void RenderDescription(const std::string& text);
  float GetTextHeight() const;

 protected:
  void Update() override;

 private:
  bool _hasPerformedFirstUpdateHeightAdjustment = false;
  float _lastTextHeightRecorded = 0.0f;
};
