#include "arena/PlayerCameraManager.h"

#include "arena/CameraShaker.h"
#include "arena/PlayerCameraMover.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

const engine::Template PlayerCameraManager::MechCameraTransformTemplate(
    "CameraHolders/MechCamera", [](engine::GameObject& root, const engine::TemplateValues& v) {
      root.transform()->SetLocalPosition(v.GetVector3("HolderLocalPosition", engine::Vector3(0.0f, 3.6f, 0.25f)));
      if (auto rig = engine::AnimationLibrary::LoadController(v.GetString("Controller", "MechCamera")))
        root.AddComponent<engine::Animator>(rig);
      engine::GameObject* home = engine::GameObject::Create("CameraParent", root.transform());
      engine::GameObject* cameraObject = engine::GameObject::Create("PlayerCamera", home->transform());
      auto* camera = cameraObject->AddComponent<engine::Camera>();
      camera->SetFieldOfView(v.GetFloat("FieldOfView", 75.0f));
      camera->SetNearClipPlane(v.GetFloat("NearClipPlane", 0.05f));
      camera->SetFarClipPlane(v.GetFloat("FarClipPlane", 800.0f));
      cameraObject->AddComponent<PlayerCameraMover>();
      cameraObject->AddComponent<CameraShaker>();
    });
