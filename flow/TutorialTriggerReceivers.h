#pragma once
// The tutorial level's receivers: each listens to the zones it names and,
// when one fires, calls one step of the level's tutorial coordinator.

#include "engine/core/Ref.h"
#include "flow/TutorialLevelCoordinator.h"
#include "levels/triggers/SimpleTriggerReceiver.h"

// The common part: the coordinator the step is called on (set in the editor).
class TutorialTriggerReceiver : public SimpleTriggerReceiver {
 public:
  engine::Ref<TutorialLevelCoordinator> Coordinator;
};

class TutorialTrigger1EnteredArena : public TutorialTriggerReceiver {
 protected:
  void activateFromTrigger() override {
    if (Coordinator) Coordinator->OnEnteredArena();
  }
};

class TutorialTrigger2ReachedPlatform : public TutorialTriggerReceiver {
 protected:
  void activateFromTrigger() override {
    if (Coordinator) Coordinator->OnReachedPlatform();
  }
};

class TutorialTrigger3KilledFirstEnemy : public TutorialTriggerReceiver {
 protected:
  void activateFromTrigger() override {
    if (Coordinator) Coordinator->OnKilledFirstEnemy();
  }
};

namespace Performance::Tutorial {

class TutorialTrigger4FinishedQuickAttacks : public TutorialTriggerReceiver {
 protected:
  void activateFromTrigger() override {
    if (Coordinator) Coordinator->OnFinishedQuickAttacks();
  }
};

}  // namespace Performance::Tutorial
