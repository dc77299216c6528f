/*
 * Ties the network session to the engine's scenes and objects. The constructor gives the session
 * its callbacks for loading scenes and removing an entity's object, and each fixed step then
 * drives one session tick. An entity gets its object either from a template or from the caller,
 * and both ways end in Adopt.
 */
#include "engine/net/NetworkModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/net/EntityBehaviour.h"

namespace engine::net {
namespace {

NetworkModule* gModule = nullptr;

}  // namespace

NetworkModule::NetworkModule() {
  gModule = this;
  _session.SetSceneLoader([](const std::string& scene) { SceneManager::LoadScene(scene); });
  // The entity drops its pointer before Destroy is called, so it no longer refers to the object
  // being destroyed.
  _session.SetEntityTeardown([](NetEntity& entity) {
    if (GameObject* object = entity.gameObject()) {
      entity.SetGameObject(nullptr);
      Destroy(object);
    }
  });
}

NetworkModule::~NetworkModule() {
  _session.Shutdown();
  // Only the module that is still current clears the pointer, so destroying an older one leaves a
  // newer one reachable.
  if (gModule == this) gModule = nullptr;
}

NetworkModule* NetworkModule::Instance() { return gModule; }

void NetworkModule::OnFixedStepBegin() { _session.Tick(); }

void NetworkModule::OnShutdown() { _session.Shutdown(); }

namespace {

int FirstTransformSlot(const NetState& state) {
  for (const auto& p : state.meta().properties())
    if (p.kind == PropertyKind::Transform) return p.wireIndex;
  return -1;
}

// The entity takes the object: transform bound, behaviours listening.
void Adopt(NetEntity& entity, GameObject& object, int slot) {
  entity.SetGameObject(&object);
  if (slot >= 0) entity.state()->BindTransform(slot, object.transform());
  for (EntityBehaviour* behaviour : object.GetComponentsInChildren<EntityBehaviour>(true))
    entity.AddListener(*behaviour);
}

}  // namespace

bool RegisterObjectTemplate(NetSession& session, int templateId, const TypeKey& stateKey,
                            const Template& objectTemplate) {
  const Template* source = &objectTemplate;
  return session.RegisterTemplate(templateId, stateKey, objectTemplate.name(), [source](NetEntity& entity) {
    NetState& state = *entity.state();
    const int slot = FirstTransformSlot(state);
    // The starting pose comes from the entity's state; with no transform slot (-1) the object
    // starts at the origin, unrotated.
    const Vector3 position = slot >= 0 ? state.TransformPosition(slot) : Vector3::zero();
    const Quaternion rotation = slot >= 0 ? state.TransformRotation(slot) : Quaternion::identity();
    GameObject* object = Instantiate(*source, nullptr, position, rotation);
    if (object) Adopt(entity, *object, slot);
  });
}

NetEntity* AttachObject(NetSession& session, int templateId, GameObject& object) {
  Transform* transform = object.transform();
  // The callback holds a Ref, not the raw reference, and adopts nothing if that Ref yields null.
  Ref<GameObject> target(&object);
  return session.InstantiateWith(templateId, transform->position(), transform->rotation(), [target](NetEntity& entity) {
    if (GameObject* adopted = target.get()) Adopt(entity, *adopted, FirstTransformSlot(*entity.state()));
  });
}

}  // namespace engine::net
