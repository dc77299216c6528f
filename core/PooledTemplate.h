#pragma once
// A pool of copies of one template, held in a field of the manager that uses
// it. Plain pools switch whole objects on and off; pools of pooled objects
// keep their instances active and switch only the parts each instance's
// PooledObject lists. Pools start empty and grow on demand; an instance that
// dies stays in the pool's list as a dead entry, which every walk skips.
//
// The cap counts every instance ever created, dead ones too: a pool capped
// at N keeps instances given back only until it has created N of them; from
// then on an instance given back is destroyed (free ones are still reused).

#include <vector>

#include "core/PooledObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class PooledTemplate {
 public:
  engine::Template Template;
  // A template whose root carries a PooledObject.
  engine::Template PooledObjectTemplate;
  bool UsePooledObjects = false;
  // Values below 1 mean no cap.
  int MaxCount = -1;
  bool AddPoolReference = false;
  bool UnparentOnDisable = false;

  // An instance ready for use: the first free one in creation order, else
  // (or when forced) a new one. Creation is never refused.
  engine::Transform* InstantiateNewObject(bool forceNewInstance = false);
  engine::Transform* CreateNewObject();
  engine::Transform* CreateNewPooledObject();

  // Gives an instance back: into the pool, or destroyed when `addToPool` is
  // false or the pool is at its cap.
  void DestroyObject(engine::GameObject* obj, bool addToPool = true);
  // Returns every live instance that is out of the pool; nothing is destroyed.
  void DestroyAllObjects();

  bool HasMaxedOutObjectsInPool() const;
  int GetNumActiveObjects() const;
  std::vector<engine::Transform*> GetAllActiveObjects() const;
  // Plain pools: the pool's own list (dead entries included; changing it
  // changes the pool). Pools of pooled objects: the live instances.
  std::vector<engine::Ref<engine::Transform>>& GetAllInstantiatedObjects();

 private:
  engine::Transform* addReference(engine::GameObject& instance);
  static bool IsOut(const engine::Transform& transform) { return transform.gameObject()->activeSelf(); }

  std::vector<engine::Ref<engine::Transform>> _instantiatedObjects;
  std::vector<engine::Ref<PooledObject>> _instantiatedPooledObjects;
  std::vector<engine::Ref<engine::Transform>> _pooledTransforms;
};

// Added to instances of pools with AddPoolReference: the pool that made them.
class PooledTemplateReference : public engine::Behaviour {
 public:
  PooledTemplate* OwnerPool = nullptr;

  void DestroyOrReturnToPool();
};

// Gives its object back to its pool (through its PooledTemplateReference)
// once a countdown of game time has run out.
class DestroyPooledAfterWait : public engine::Behaviour {
 public:
  void StartCountdown(float countdown);
  void StopCountdown() { _timeToDestroy = -1.0f; }

 protected:
  void Update() override;

 private:
  float _timeToDestroy = -1.0f;
};

// Destroys its object a time after its start.
class DestroyAfterWait : public engine::Behaviour {
 public:
  float WaitTime = 1.0f;

  void SetWaitTime(float waitTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  float _timeToDestroy = 0.0f;
};
