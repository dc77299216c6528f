/*
 * Builds the loose piece that appears when voxels are cut from a robot. CreateVolumeCopy takes an
 * object from a limited pool and CreateUnpooledVolumeCopy makes a new one; both let FillCopy copy
 * the source's layout, pose, voxels and body part settings into it. Initialize fills the pool
 * gradually beforehand. BuildSeveredPieceObject defines the object layout that FillCopy relies on:
 * a root with the physics body and, directly below it, a child with the Volume and the
 * MechBodyPart.
 */
#include "voxels/bodyparts/SeveredVolumeGenerator.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/PlaySoundOnHitGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/OverrideBodyPartMaterials.h"
#include "voxels/bodyparts/ReplaceVoxelColorOnDeath.h"
#include "voxels/bodyparts/SeveredBodyPart.h"
#include "voxels/bodyparts/VoxelMaterialManager.h"

using engine::Vector3;

namespace {

// Looks at direct children only, in order; a volume deeper down is not found.
Cubrix::Volume* firstVolumeChild(const engine::GameObject& object) {
  for (int i = 0; i < object.transform()->childCount(); ++i) {
    engine::GameObject* child = object.transform()->GetChild(i)->gameObject();
    if (child->GetComponent<Cubrix::Volume>() != nullptr) return child->GetComponent<Cubrix::Volume>();
  }
  return nullptr;
}

bool inFrame(const Cubrix::Frame& frame, const Cubrix::CubrixPoint& p) {
  return p.X >= 0 && p.Y >= 0 && p.Z >= 0 && p.X < frame.XSize && p.Y < frame.YSize && p.Z < frame.ZSize;
}

}  // namespace

SeveredVolumeGenerator::SeveredVolumeGenerator() {
  SeveredBodyPartTemplate.Template =
      engine::Template("SeveredBodyPart",
                       [](engine::GameObject& root, const engine::TemplateValues&) { BuildSeveredPieceObject(root); });
  SeveredBodyPartTemplate.AddPoolReference = true;
  // Also the number of objects that prefillPool makes.
  SeveredBodyPartTemplate.MaxCount = 20;
  EmptyBodyPartTemplate = engine::Template(
      "EmptyBodyPart",
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<MechBodyPart>(); });
}

void SeveredVolumeGenerator::BuildSeveredPieceObject(engine::GameObject& root) {
  root.AddComponent<PooledObject>();
  // Kinematic until FillCopy has finished, so an empty piece waiting in the pool does not fall.
  root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  root.AddComponent<GarbageTarget>();
  root.AddComponent<PlaySoundOnHitGround>();
  auto* severed = root.AddComponent<SeveredBodyPart>();
  engine::GameObject* child = engine::GameObject::Create("Volume", root.transform());
  child->AddComponent<Cubrix::Volume>();
  severed->RootBodyPart = child->AddComponent<MechBodyPart>();
}

// Stops a running prefill first, so that repeated calls do not leave two of them filling the pool.
// In modes that do not detach body parts no new one is started.
void SeveredVolumeGenerator::Initialize() {
  if (_prefill) StopRoutine(_prefill);
  if (!GameModeManager::ShouldDetachBodyParts()) return;
  _prefill = StartRoutine(prefillPool());
}

// Makes one object per interval and returns it straight to the pool, which spreads the cost over
// time instead of putting it all into one frame.
engine::Routine SeveredVolumeGenerator::prefillPool() {
  co_await engine::Wait::Seconds(PrefillDelaySeconds);
  for (int i = 0; i < SeveredBodyPartTemplate.MaxCount; ++i) {
    engine::Transform* made = SeveredBodyPartTemplate.CreateNewObject();
    made->SetParent(LevelSpecificWorldRoot::GetTransform(), false);
    SeveredBodyPartTemplate.DestroyObject(made->gameObject(), true);
    co_await engine::Wait::Seconds(PrefillIntervalSeconds);
  }
}

// Adds a fixed lift to the push: direction (1, 0, 0) at speed 10 gives (10, 7, 0). A cancelled
// launch gives zero, without the lift.
Vector3 SeveredVolumeGenerator::LaunchVelocity(const Vector3& impactDirection, float speed, bool cancelled) {
  if (cancelled) return Vector3::zero();
  return impactDirection * speed + Vector3(0.0f, 7.0f, 0.0f);
}

// The builder adds no PooledTemplateReference here, so nothing ties this piece to the generator's
// pool. If filling fails, the object is destroyed and null is returned.
SeveredBodyPart* SeveredVolumeGenerator::CreateUnpooledVolumeCopy(const Cubrix::Volume& source,
                                                                  const std::vector<VoxelAtPosition>& voxels,
                                                                  const Vector3& impactDirection) {
  engine::GameObject* object = engine::GameObject::Create("SeveredBodyPart");
  BuildSeveredPieceObject(*object);
  SeveredBodyPart* copy =
      FillCopy(*object, source, voxels, LaunchVelocity(impactDirection, DefaultSeveredPartVelocity, false));
  if (copy == nullptr) engine::Destroy(object);
  return copy;
}

SeveredBodyPart* SeveredVolumeGenerator::CreateVolumeCopy(const Cubrix::Volume& source,
                                                          const std::vector<VoxelAtPosition>& voxels,
                                                          const Vector3& impactDirection, int /*numTimesCut*/) {
  engine::GameObject* object = SeveredBodyPartTemplate.InstantiateNewObject()->gameObject();
  SeveredBodyPart* copy = FillCopy(*object, source, voxels, LaunchVelocity(impactDirection));
  // An object that cannot hold a copy would fail again: it leaves the pool.
  if (copy == nullptr) SeveredBodyPartTemplate.DestroyObject(object, false);
  return copy;
}

// Returns null when the object has no volume child, and the callers then discard the object. The
// order matters: sizes first, then the frame and chunks that depend on them, then voxels, then the
// body part's values, and motion last.
SeveredBodyPart* SeveredVolumeGenerator::FillCopy(engine::GameObject& object, const Cubrix::Volume& source,
                                                  const std::vector<VoxelAtPosition>& voxels, const Vector3& velocity) {
  // Only the first volume child is kept: parts carried off by an earlier use of a pooled object go.
  Cubrix::Volume* copy = firstVolumeChild(object);
  // Runs backwards because unparenting a child shortens the list and would shift the indices still
  // to be visited.
  for (int i = object.transform()->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = object.transform()->GetChild(i)->gameObject();
    if (copy == nullptr || child != copy->gameObject()) {
      child->transform()->SetParent(nullptr, false);
      engine::Destroy(child);
    }
  }
  if (copy == nullptr) return nullptr;

  object.transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), false);
  object.SetName(object.name() + source.gameObject()->name());
  if (auto* garbage = object.GetComponent<GarbageTarget>()) garbage->MarkReadyToCollect();

  // The full grid size is kept even for a small piece, so the array positions in the records mean
  // the same place in the copy as in the source.
  copy->XSize = source.XSize;
  copy->YSize = source.YSize;
  copy->ZSize = source.ZSize;
  copy->XChunkSize = source.XChunkSize;
  copy->YChunkSize = source.YChunkSize;
  copy->ZChunkSize = source.ZChunkSize;
  copy->VoxelSize = source.VoxelSize;
  copy->Pivot = source.Pivot;
  copy->Material = source.Material;
  object.transform()->SetPositionAndRotation(source.transform()->position(), source.transform()->rotation());
  // The world scale is used because the copy hangs from the level root and no longer inherits the
  // scale of the source's parents.
  object.transform()->SetLocalScale(source.transform()->lossyScale());

  // A reused object already has its frame, so one is added on first use only.
  if (copy->NumFrames() == 0) copy->AddFrame(0);
  copy->SetFrame(0);
  Cubrix::Frame& frame = copy->GetCurrentFrame();
  frame.XSize = copy->XSize;
  frame.YSize = copy->YSize;
  frame.ZSize = copy->ZSize;
  // Clears whatever an earlier use left behind; a grid of 4 x 5 x 6 gets 120 default voxels. The
  // cast comes first so that the product is computed as size_t rather than int.
  frame.Voxels.assign(static_cast<std::size_t>(copy->XSize) * copy->YSize * copy->ZSize, Cubrix::Voxel());
  if (source.NumFrames() > 0)
    frame.transform()->SetLocalPosition(source.GetCurrentFrame().transform()->localPosition());

  copy->CollisionMode = source.CollisionMode;
  if (copy->Hitbox && source.Hitbox) {
    copy->Hitbox->gameObject()->SetActive(source.Hitbox->gameObject()->activeSelf());
    copy->Hitbox->gameObject()->SetLayer(source.Hitbox->gameObject()->layer());
    copy->Hitbox->SetEnabled(source.Hitbox->enabled());
  }

  copy->CreateChunks();
  // Positions without a record stay default voxels, and records outside the grid are skipped.
  for (const VoxelAtPosition& record : voxels)
    if (inFrame(frame, record.ArrayPosition)) frame.SetVoxelAtArrayPosition(record.ArrayPosition, record.Voxel);

  auto* sourcePart = source.gameObject()->GetComponent<MechBodyPart>();
  if (auto* copyPart = copy->gameObject()->GetComponent<MechBodyPart>()) {
    copyPart->BindFreshFrame(&frame);
    if (sourcePart != nullptr) {
      copyPart->CopyValuesFromOldBodyPart(*sourcePart);
      // A cut-off piece of a robot's eyes shows the eyes' death colour.
      const auto* overrides = sourcePart->gameObject()->GetComponent<OverrideBodyPartMaterials>();
      const auto* eyes = sourcePart->gameObject()->GetComponent<ReplaceVoxelColorOnDeath>();
      if (overrides != nullptr && eyes != nullptr) {
        // Replaces the material copied from the source, which may at this moment be the temporary
        // glow copy that the eye animation later gives back to its pool.
        copy->Material = overrides->NotTakingDamage;
        const VoxelMaterialManager* materials = VoxelMaterialManager::Instance();
        const engine::Color eyeDeathColor = materials != nullptr ? materials->EyeDeathColor : engine::Color();
        // Two passes cover both states of the eyes: this one catches a piece cut during the death
        // fade, the next one a piece cut while the eyes still show their normal colour.
        ReplaceVoxelColor::ReplaceColors(*copy, eyeDeathColor, eyes->DeathColor, false);
        ReplaceVoxelColor::ReplaceColors(*copy, eyes->New, eyes->DeathColor, false);
      }
      // A recolourer on the copy takes the eyes' colours.
      if (auto* recolor = copy->gameObject()->GetComponent<ReplaceVoxelColor>(); recolor != nullptr && eyes != nullptr)
        recolor->CopyValuesFrom(*eyes);
    }
  }

  // The piece starts to move only now that its voxels and settings are in place.
  if (auto* body = object.GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->SetVelocity(velocity);
  }
  if (auto* sound = object.GetComponent<PlaySoundOnHitGround>())
    if (const AudioLibrary* library = AudioLibrary::Instance()) sound->SetClip(&library->BodyPartsHitGround);
  // An object without this component also yields null, which the callers treat as a failed copy.
  return object.GetComponent<SeveredBodyPart>();
}

// The template adds a MechBodyPart and no Volume; null is returned when nothing could be
// instantiated.
MechBodyPart* SeveredVolumeGenerator::CreateEmptyBodyPart(engine::Transform* parent) {
  engine::GameObject* made = engine::Instantiate(EmptyBodyPartTemplate, parent);
  return made != nullptr ? made->GetComponent<MechBodyPart>() : nullptr;
}
