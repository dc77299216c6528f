#pragma once
// Keeps the objects of type T whose colliders are inside its trigger volume
// and, when its owner asks in a physics step, acts on each of them. One entry
// per collider that entered and has not left: an object with three colliders
// inside is listed (and acted on) three times, and a collider that yields no
// T adds an empty entry that the next pass drops. Re-enabling forgets what
// was inside.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

template <class T>
class PerformActionOnEachObjectThatIsInsideTrigger : public engine::Behaviour {
 public:
  std::vector<engine::Ref<T>> listOfObjects;

  virtual T* GetObjectFromCollider(engine::Collider& collider) = 0;
  virtual void ActionOnEachObject(T* object) = 0;

  // Acts on every tracked entry, dropping the empty and destroyed ones.
  void ActionOnEachFixedUpdate() {
    for (std::size_t i = listOfObjects.size(); i-- > 0;) {
      T* object = listOfObjects[i].get();
      if (object == nullptr) {
        listOfObjects.erase(listOfObjects.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ActionOnEachObject(object);
    }
  }

 protected:
  void Awake() override { listOfObjects.clear(); }
  void OnEnable() override { listOfObjects.clear(); }
  void OnTriggerEnter(engine::Collider& other) override { listOfObjects.emplace_back(GetObjectFromCollider(other)); }
  void OnTriggerExit(engine::Collider& other) override {
    T* object = GetObjectFromCollider(other);
    for (auto it = listOfObjects.begin(); it != listOfObjects.end(); ++it) {
      if (it->get() == object) {
        listOfObjects.erase(it);
        return;
      }
    }
  }
};
