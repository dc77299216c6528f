#pragma once
// Marks a camera left in the level (a dead robot's death view): the object
// destroys itself on "DestroyTemporaryPlayerCameras".

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TemporaryPlayerCamera : public engine::Behaviour {
 protected:
  void Awake() override {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->AddEventListener(GlobalEvents::DestroyTemporaryPlayerCameras,
                               engine::Delegate<void()>::Bind(this, &TemporaryPlayerCamera::onDestroyCameras));
  }
  void OnDestroy() override {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->RemoveEventListener(GlobalEvents::DestroyTemporaryPlayerCameras,
                                  engine::Delegate<void()>::Bind(this, &TemporaryPlayerCamera::onDestroyCameras));
  }

 private:
  void onDestroyCameras() { engine::Destroy(gameObject()); }
};
