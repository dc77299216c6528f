/*
 * Hands out copies of a template and takes them back for reuse. There is no separate free list:
 * whether an instance is out is read from its own state, the object's active flag in a plain pool
 * or the PooledObject's flag otherwise, so switching an instance elsewhere also changes what the
 * pool hands out. The small behaviours at the end give an object back, or destroy it, once a
 * deadline in game time has passed.
 */
#include "core/PooledTemplate.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/core/Time.h"

engine::Transform* PooledTemplate::InstantiateNewObject(bool forceNewInstance) {
  if (!forceNewInstance) {
    if (UsePooledObjects) {
      for (const auto& entry : _instantiatedPooledObjects) {
        PooledObject* pooled = entry.get();
        if (pooled == nullptr || pooled->IsActivated()) continue;
        pooled->Activate();
        return pooled->transform();
      }
    } else {
      for (const auto& entry : _instantiatedObjects) {
        engine::Transform* transform = entry.get();
        if (transform == nullptr || IsOut(*transform)) continue;
        transform->gameObject()->SetActive(true);
        return transform;
      }
    }
  }
  return UsePooledObjects ? CreateNewPooledObject() : CreateNewObject();
}

engine::Transform* PooledTemplate::addReference(engine::GameObject& instance) {
  // Done once, at creation: a reused instance already carries it. The pointer is raw, so the pool
  // must keep its address and outlive its instances.
  if (AddPoolReference) instance.AddComponent<PooledTemplateReference>()->OwnerPool = this;
  return instance.transform();
}

engine::Transform* PooledTemplate::CreateNewObject() {
  engine::GameObject* instance = engine::Instantiate(Template);
  _instantiatedObjects.emplace_back(instance->transform());
  return addReference(*instance);
}

engine::Transform* PooledTemplate::CreateNewPooledObject() {
  engine::GameObject* instance = engine::Instantiate(PooledObjectTemplate);
  PooledObject* pooled = instance->GetComponent<PooledObject>();
  // An added component has empty lists, so such an instance switches only its flag and raises its
  // event.
  if (pooled == nullptr) pooled = instance->AddComponent<PooledObject>();
  _instantiatedPooledObjects.emplace_back(pooled);
  return addReference(*instance);
}

void PooledTemplate::DestroyObject(engine::GameObject* obj, bool addToPool) {
  if (obj == nullptr) return;
  PooledObject* pooled = obj->GetComponent<PooledObject>();
  if (pooled == nullptr) {
    engine::Debug::LogError("Trying to remove pooled object without PooledObject component! " + obj->name());
  }
  // Searches the list that belongs to this pool's kind, so an object from another pool is turned
  // away and left as it was.
  const bool ours =
      UsePooledObjects
          ? pooled != nullptr && std::find(_instantiatedPooledObjects.begin(), _instantiatedPooledObjects.end(),
                                           engine::Ref<PooledObject>(pooled)) != _instantiatedPooledObjects.end()
          : std::find(_instantiatedObjects.begin(), _instantiatedObjects.end(),
                      engine::Ref<engine::Transform>(obj->transform())) != _instantiatedObjects.end();
  if (!ours) {
    engine::Debug::LogError("Trying to remove pooled object not created by us! " + obj->name());
    return;
  }
  // With MaxCount 2, an instance given back while only one has been created is kept; once two have
  // been, each one given back is destroyed.
  if (!addToPool || HasMaxedOutObjectsInPool()) {
    obj->transform()->SetParent(nullptr, false);
    engine::Destroy(obj);
    return;
  }
  if (UsePooledObjects) {
    pooled->Deactivate();
  } else {
    obj->SetActive(false);
  }
  if (UnparentOnDisable) obj->transform()->SetParent(nullptr, true);
}

void PooledTemplate::DestroyAllObjects() {
  if (UsePooledObjects) {
    for (const auto& entry : _instantiatedPooledObjects) {
      PooledObject* pooled = entry.get();
      // Instances already in the pool are skipped, which spares Deactivate's log line. The cap is
      // not consulted here, unlike in DestroyObject.
      if (pooled == nullptr || !pooled->IsActivated()) continue;
      pooled->Deactivate();
      if (UnparentOnDisable) pooled->transform()->SetParent(nullptr, true);
    }
    return;
  }
  for (const auto& entry : _instantiatedObjects) {
    engine::Transform* transform = entry.get();
    if (transform == nullptr || !IsOut(*transform)) continue;
    transform->gameObject()->SetActive(false);
    if (UnparentOnDisable) transform->SetParent(nullptr, true);
  }
}

bool PooledTemplate::HasMaxedOutObjectsInPool() const {
  const std::size_t created = UsePooledObjects ? _instantiatedPooledObjects.size() : _instantiatedObjects.size();
  // The first test matters for 0: without it, any count would reach the cap.
  return MaxCount >= 1 && created >= static_cast<std::size_t>(MaxCount);
}

int PooledTemplate::GetNumActiveObjects() const { return static_cast<int>(GetAllActiveObjects().size()); }

std::vector<engine::Transform*> PooledTemplate::GetAllActiveObjects() const {
  std::vector<engine::Transform*> active;
  if (UsePooledObjects) {
    for (const auto& entry : _instantiatedPooledObjects) {
      if (const PooledObject* pooled = entry.get(); pooled != nullptr && pooled->IsActivated()) {
        active.push_back(pooled->transform());
      }
    }
  } else {
    for (const auto& entry : _instantiatedObjects) {
      if (engine::Transform* transform = entry.get(); transform != nullptr && IsOut(*transform)) {
        active.push_back(transform);
      }
    }
  }
  return active;
}

std::vector<engine::Ref<engine::Transform>>& PooledTemplate::GetAllInstantiatedObjects() {
  if (!UsePooledObjects) return _instantiatedObjects;
  // The list is rebuilt in place on each call, so a reference kept from an earlier call shows the
  // new content, and changes to it do not reach the pool.
  _pooledTransforms.clear();
  for (const auto& entry : _instantiatedPooledObjects) {
    if (PooledObject* pooled = entry.get()) _pooledTransforms.emplace_back(pooled->transform());
  }
  return _pooledTransforms;
}

void PooledTemplateReference::DestroyOrReturnToPool() {
  if (OwnerPool != nullptr) OwnerPool->DestroyObject(gameObject(), true);
}

// Replaces a running countdown; at time 10 with 3 seconds the deadline is 13.
void DestroyPooledAfterWait::StartCountdown(float countdown) { _timeToDestroy = engine::Time::time() + countdown; }

void DestroyPooledAfterWait::Update() {
  if (!(_timeToDestroy > 0.0f) || engine::Time::time() <= _timeToDestroy) return;
  // Disarms before giving back: the component stays on a pooled object, and a past deadline would
  // return it again on its next use.
  _timeToDestroy = -1.0f;
  PooledTemplateReference* reference = gameObject()->GetComponent<PooledTemplateReference>();
  if (reference == nullptr) {
    engine::Debug::LogError("DestroyPooledAfterWait on " + gameObject()->name() +
                            " needs a PooledTemplateReference (its pool must add pool references)");
    return;
  }
  reference->DestroyOrReturnToPool();
}

// Counts anew from WaitTime, so a wait set before this step is kept but measured from here.
void DestroyAfterWait::Start() { _timeToDestroy = engine::Time::time() + WaitTime; }

void DestroyAfterWait::SetWaitTime(float waitTime) {
  WaitTime = waitTime;
  _timeToDestroy = engine::Time::time() + waitTime;
}

void DestroyAfterWait::Update() {
  // Needs Start or SetWaitTime first: the deadline begins at 0, which any positive time has
  // passed.
  if (engine::Time::time() > _timeToDestroy) engine::Destroy(gameObject());
}
