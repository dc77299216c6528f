#pragma once
// An arrow at the privacy policy, shown once: on the first title screen that
// finds the settings' mark unset (the mark is set at once, whether or not the
// arrow is clicked). New settings records come with the mark set.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PrivacyPolicyArrowShower : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ArrowChild;

  void OnArrowClicked();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine showAfterWait();
};
