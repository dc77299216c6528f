#pragma once
// Helpers that build small physics scenes for the tests: boxes, spheres,
// bodies and controllers at given places, and a behaviour that records the
// physics callbacks it receives.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

inline BoxCollider* MakeBox(const Vector3& position, const Vector3& size, int layer = 0,
                            const std::string& name = "Box") {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(layer);
  object->transform()->SetPosition(position);
  auto* box = object->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

inline SphereCollider* MakeSphere(const Vector3& position, float radius, int layer = 0,
                                  const std::string& name = "Sphere") {
  GameObject* object = GameObject::Create(name);
  object->SetLayer(layer);
  object->transform()->SetPosition(position);
  auto* sphere = object->AddComponent<SphereCollider>();
  sphere->SetRadius(radius);
  return sphere;
}

// A box that the solver moves.
inline Rigidbody* MakeBody(const Vector3& position, const Vector3& size, float mass = 1.0f) {
  BoxCollider* box = MakeBox(position, size, 0, "Body");
  auto* body = box->gameObject()->AddComponent<Rigidbody>();
  body->SetMass(mass);
  return body;
}

// Records every physics callback: "enter:<other name>", "stay:…", "exit:…",
// with a "trigger-" prefix for trigger callbacks, and controller hits.
class PhysicsRecorder : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<std::string> hits;
  int stays = 0;
  Collision lastCollision;
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }

 protected:
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("enter:" + c.gameObject()->name());
    lastCollision = c;
  }
  void OnCollisionStay(const Collision& c) override {
    ++stays;
    lastCollision = c;
  }
  void OnCollisionExit(const Collision& c) override { events.push_back("exit:" + c.gameObject()->name()); }
  void OnTriggerEnter(Collider& other) override { events.push_back("trigger-enter:" + other.gameObject()->name()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { events.push_back("trigger-exit:" + other.gameObject()->name()); }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit.gameObject()->name()); }
};

}  // namespace engine::testing
