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
  _session.SetEntityTeardown([](NetEntity& entity) {
    if (GameObject* object = entity.gameObject()) {
      entity.SetGameObject(nullptr);
      Destroy(object);
    }
  });
}

NetworkModule::~NetworkModule() {
  _session.Shutdown();
  if (gModule == this) gModule = nullptr;
}

NetworkModule* NetworkModule::Instance() { return gModule; }

void NetworkModule::OnFixedStepBegin() { _session.Tick(); }

void NetworkModule::OnShutdown() { _session.Shutdown(); }

bool RegisterObjectTemplate(NetSession& session, int templateId, const TypeKey& stateKey,
                            const Template& objectTemplate) {
  const Template* source = &objectTemplate;
  return session.RegisterTemplate(templateId, stateKey, objectTemplate.name(), [source](NetEntity& entity) {
    NetState& state = *entity.state();
    int slot = -1;
    for (const auto& p : state.meta().properties())
      if (p.kind == PropertyKind::Transform && slot < 0) slot = p.wireIndex;
    const Vector3 position = slot >= 0 ? state.TransformPosition(slot) : Vector3::zero();
    const Quaternion rotation = slot >= 0 ? state.TransformRotation(slot) : Quaternion::identity();
    GameObject* object = Instantiate(*source, nullptr, position, rotation);
    if (!object) return;
    entity.SetGameObject(object);
    if (slot >= 0) state.BindTransform(slot, object->transform());
    for (EntityBehaviour* behaviour : object->GetComponentsInChildren<EntityBehaviour>(true))
      entity.AddListener(*behaviour);
  });
}

}  // namespace engine::net
