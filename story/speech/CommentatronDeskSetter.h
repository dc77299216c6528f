#pragma once
// Tells the main commentator's animator whether it stands at a desk ("HasDesk");
// in the level editor it sets it again after every change of its placed
// object's values.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ObjectPlacedInLevel;

class CommentatronDeskSetter : public engine::Behaviour {
 public:
  bool CommentatronHasDesk = true;
  engine::Ref<engine::Animator> CommentatronAnimator;

 protected:
  void Start() override;

 private:
  void refreshDesk();
  void onValueChanged(const std::string& fieldName);
};
