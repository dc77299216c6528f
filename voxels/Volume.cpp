/*
 * Keeps a list of frames of which ChangeFrame leaves at most one active, and sends voxel reads,
 * writes and chunk updates to the frame at CurrentFrame. New chunks or a new pivot go to every
 * frame and then to the hit box; frames and box both sit at -Pivot, which keeps them aligned.
 * Explode and Destruct turn active voxels into batches of debris tinted by the material. The edits
 * that add, delete or move a frame change the list first, then the index and the names that depend
 * on it.
 */
#include "voxels/Volume.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Random.h"
#include "voxels/Frame.h"
#include "voxels/Helper.h"
#include "voxels/VoxelParticleSystem.h"

namespace Cubrix {

namespace {

using engine::Vector3;

constexpr const char* kHitboxName = "Hitbox";

Vector3 Scale(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }

}  // namespace

// Frames and Hitbox are not copied, since they refer to the source's child objects; Awake looks up
// the copy's own. A new setting has to be added to this list as well, or a copy silently keeps its
// default.
Volume::Volume(const Volume& other)
    : engine::Behaviour(other),
      XChunkSize(other.XChunkSize),
      YChunkSize(other.YChunkSize),
      ZChunkSize(other.ZChunkSize),
      XSize(other.XSize),
      YSize(other.YSize),
      ZSize(other.ZSize),
      VoxelSize(other.VoxelSize),
      OverlapAmount(other.OverlapAmount),
      Pivot(other.Pivot),
      CurrentFrame(other.CurrentFrame),
      MeshingMode(other.MeshingMode),
      MeshColliderMeshingMode(other.MeshColliderMeshingMode),
      GenerateMeshColliderSeparately(other.GenerateMeshColliderSeparately),
      Material(other.Material),
      PhysicMaterial(other.PhysicMaterial),
      CollisionTrigger(other.CollisionTrigger),
      CollisionMode(other.CollisionMode),
      SelfShadingIntensity(other.SelfShadingIntensity),
      CastShadows(other.CastShadows),
      ReceiveShadows(other.ReceiveShadows),
      ChunkLayer(other.ChunkLayer),
      PaletteColors(other.PaletteColors),
      RuntimOnlyMesh(other.RuntimOnlyMesh) {}

void Volume::Awake() {
  if (engine::Transform* hitbox = transform()->Find(kHitboxName))
    Hitbox = hitbox->gameObject()->GetComponent<engine::BoxCollider>();
  // A copied volume finds its own frames among its children.
  if (Frames.empty()) {
    for (int i = 0; i < transform()->childCount(); ++i) {
      if (Frame* frame = transform()->GetChild(i)->gameObject()->GetComponent<Frame>()) Frames.emplace_back(frame);
    }
  }
  if (NumFrames() > 0) {
    // Steps through the whole cycle so that each frame is activated once, ending where it began:
    // with 3 frames and CurrentFrame 1 the order is 2, 0, 1. A single frame is left as it is,
    // because NextFrame does nothing below two.
    const int remembered = CurrentFrame;
    for (int i = 0; i < NumFrames(); ++i) NextFrame();
    CurrentFrame = remembered;
  }
}

// --- frame access ------------------------------------------------------------

Frame& Volume::GetCurrentFrame() const {
  // An index out of range and an empty entry both throw, so the forwarding methods below throw too
  // on a volume without frames.
  if (CurrentFrame < 0 || CurrentFrame >= NumFrames() || !Frames[static_cast<std::size_t>(CurrentFrame)]) {
    throw std::logic_error("voxel volume '" + (gameObject() ? gameObject()->name() : std::string()) +
                           "' has no frame " + std::to_string(CurrentFrame));
  }
  return *Frames[static_cast<std::size_t>(CurrentFrame)];
}

std::optional<Voxel> Volume::GetVoxelAtWorldPosition(const Vector3& pos) const {
  return GetCurrentFrame().GetVoxelAtWorldPosition(pos);
}
std::optional<Voxel> Volume::GetVoxelAtArrayPosition(int x, int y, int z) const {
  return GetCurrentFrame().GetVoxelAtArrayPosition(x, y, z);
}
Vector3 Volume::SetVoxelAtWorldPosition(const Vector3& pos, const Voxel& voxel) {
  return GetCurrentFrame().SetVoxelAtWorldPosition(pos, voxel);
}
Vector3 Volume::SetVoxelStateAtWorldPosition(const Vector3& pos, VoxelState state) {
  return GetCurrentFrame().SetVoxelStateAtWorldPosition(pos, state);
}
void Volume::SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel) {
  GetCurrentFrame().SetVoxelAtArrayPosition(x, y, z, voxel);
}
void Volume::SetVoxelAtArrayPosition(const CubrixPoint& p, const Voxel& voxel) {
  GetCurrentFrame().SetVoxelAtArrayPosition(p, voxel);
}
void Volume::SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state) {
  GetCurrentFrame().SetVoxelStateAtArrayPosition(x, y, z, state);
}
void Volume::SetVoxelStateAtArrayPosition(const CubrixPoint& p, VoxelState state) {
  GetCurrentFrame().SetVoxelStateAtArrayPosition(p, state);
}
Vector3 Volume::GetVoxelPosition(const Vector3& pos) const { return GetCurrentFrame().GetVoxelPosition(pos); }
CubrixPoint Volume::GetVoxelArrayPosition(const Vector3& pos) const {
  return GetCurrentFrame().GetVoxelArrayPosition(pos);
}
Vector3 Volume::GetVoxelWorldPosition(int x, int y, int z) const {
  return GetCurrentFrame().GetVoxelWorldPosition(x, y, z);
}
void Volume::UpdateChunks(bool immediate) { GetCurrentFrame().UpdateChunks(immediate); }
void Volume::UpdateAllChunks() { GetCurrentFrame().UpdateAllChunks(); }
void Volume::UpdateAllChunksNextFrame() { GetCurrentFrame().UpdateAllChunksNextFrame(); }
void Volume::RefreshMaterial() { GetCurrentFrame().RefreshMaterial(); }

// An index out of range is ignored and the current frame stays shown.
void Volume::SetFrame(int index) {
  if (index < 0 || index >= NumFrames()) return;
  CurrentFrame = index;
  ChangeFrame();
}

void Volume::NextFrame() {
  if (NumFrames() < 2) return;
  // Wraps at the end: with 3 frames, 2 is followed by 0. PrevFrame mirrors this, going from 0 to
  // 2.
  CurrentFrame = CurrentFrame + 1 >= NumFrames() ? 0 : CurrentFrame + 1;
  ChangeFrame();
}

void Volume::PrevFrame() {
  if (NumFrames() < 2) return;
  CurrentFrame = CurrentFrame - 1 < 0 ? NumFrames() - 1 : CurrentFrame - 1;
  ChangeFrame();
}

// Switches every frame off before switching one on, so two frames are never left showing together.
// If CurrentFrame has no frame behind it, all stay off.
void Volume::ChangeFrame() {
  for (const auto& frame : Frames) {
    if (frame) frame->gameObject()->SetActive(false);
  }
  if (CurrentFrame >= 0 && CurrentFrame < NumFrames() && Frames[static_cast<std::size_t>(CurrentFrame)]) {
    Frames[static_cast<std::size_t>(CurrentFrame)]->gameObject()->SetActive(true);
  }
}

// Skips empty entries, so callers may use the reference without a check.
template <class Fn>
void Volume::ForEachFrame(Fn fn) {
  for (const auto& frame : Frames) {
    if (frame) fn(*frame);
  }
}

// --- geometry and settings -----------------------------------------------------

void Volume::CreateChunks() {
  ForEachFrame([](Frame& f) { f.CreateChunks(); });
  UpdateBoxCollider();
}

void Volume::UpdatePivot() {
  // Moving the grid by -Pivot puts its pivot point on the volume's own origin, which is what the
  // object turns about.
  ForEachFrame([this](Frame& f) { f.transform()->SetLocalPosition(-Pivot); });
  UpdateBoxCollider();
}

Vector3 Volume::HitboxSize() const {
  return Vector3(static_cast<float>(XSize), static_cast<float>(YSize), static_cast<float>(ZSize)) * VoxelSize;
}

Vector3 Volume::HitboxCenter() const { return HitboxSize() * 0.5f; }

void Volume::UpdateBoxCollider() {
  // Looked up again here because the child may not have existed when Awake ran. Without a hit box
  // there is nothing to update.
  if (!Hitbox) {
    if (engine::Transform* hitbox = transform()->Find(kHitboxName)) {
      Hitbox = hitbox->gameObject()->GetComponent<engine::BoxCollider>();
    }
  }
  if (!Hitbox) return;
  Hitbox->SetSize(HitboxSize());
  Hitbox->SetCenter(HitboxCenter());
  Hitbox->transform()->SetLocalPosition(-Pivot);
}

void Volume::ChangeCollisionMode(Cubrix::CollisionMode mode) {
  // Stored before the rebuild so that frames reading the mode during it see the new one.
  CollisionMode = mode;
  ForEachFrame([](Frame& f) { f.GenerateMeshColliders(); });
}

engine::Color Volume::Tint() const {
  // Without a material the debris keeps the voxels' own colours.
  return Material ? Material->GetColor("_Tint") : engine::Color(1, 1, 1, 1);
}

bool Volume::FilterExplosion(int value, int valueFilter, ExplodeValueFilterOperation operation) {
  switch (operation) {
    case ExplodeValueFilterOperation::LessThan: return value < valueFilter;
    case ExplodeValueFilterOperation::LessThanOrEqualTo: return value <= valueFilter;
    case ExplodeValueFilterOperation::EqualTo: return value == valueFilter;
    case ExplodeValueFilterOperation::GreaterThanOrEqualTo: return value >= valueFilter;
    case ExplodeValueFilterOperation::GreaterThan: return value > valueFilter;
  }
  // Reached only by a value outside the enum, which matches no voxel.
  return false;
}

// Samples a world-space sphere on a lattice instead of walking the grid, hides each matching voxel
// and returns the debris. The caller receives the batch undisposed, and it may be empty.
Batch Volume::Explode(const Vector3& position, float explosionRadius, int valueFilter,
                      ExplodeValueFilterOperation valueFilterOperation) {
  engine::Debug::Log(StringUtils::AddColor("Use of Explode!!!", engine::Color(1, 0, 0, 1)));
  Batch batch(this);
  const engine::Color tint = Tint();
  Frame& frame = GetCurrentFrame();
  const engine::Matrix4x4 worldToLocal = transform()->worldToLocalMatrix();
  const engine::Quaternion rotation = transform()->rotation();
  // The frame sits at -Pivot, so adding the pivot, scaled and rotated into world space, lets
  // worldToLocal give positions measured from the grid's corner. With a pivot of 1.6 and voxels of
  // 0.1, a blast at the volume's origin lands near cell 16.
  const Vector3 c = position + rotation * Scale(Pivot, transform()->lossyScale());
  const float r = explosionRadius;
  const float step = VoxelSize * 0.5f;
  // A zero step would never advance the loops below.
  if (step <= 0.0f) return batch;
  for (float px = c.x - r; px <= c.x + r; px += step)
    for (float py = c.y - r; py <= c.y + r; py += step)
      for (float pz = c.z - r; pz <= c.z + r; pz += step) {
        const Vector3 p(px, py, pz);
        if (Vector3::Distance(p, c) > r) continue;
        const CubrixPoint a(worldToLocal.MultiplyPoint3x4(p) / VoxelSize);
        const std::optional<Voxel> voxel = frame.GetVoxelAtArrayPosition(a);
        // Half-voxel steps can hit one cell several times. The first hit makes it Hidden, so later
        // samples fail the Active test and no debris is added twice.
        if (!voxel || !voxel->Active() || !FilterExplosion(voxel->Value, valueFilter, valueFilterOperation)) continue;
        Voxel debris = *voxel;
        debris.Color = engine::Color32(static_cast<engine::Color>(voxel->Color) * tint);
        batch.Add(debris, a, p - rotation * Pivot);
        frame.SetVoxelStateAtArrayPosition(a, VoxelState::Hidden);
      }
  return batch;
}

void Volume::Destruct(float particleVelocity, bool actuallyDestroyVoxels) {
  Batch batch(this);
  Frame& frame = GetCurrentFrame();
  const engine::Quaternion rotation = transform()->rotation();
  const Vector3 origin = transform()->position();
  // World position of the centre of cell (0, 0, 0). Together with the three rotated edge vectors
  // it gives any cell's centre by plain sums, without a transform per voxel.
  const Vector3 p0 = origin + rotation * (Vector3(0.5f, 0.5f, 0.5f) * VoxelSize - Pivot);
  const Vector3 ex = rotation * Vector3(VoxelSize, 0, 0), ey = rotation * Vector3(0, VoxelSize, 0),
                ez = rotation * Vector3(0, 0, VoxelSize);
  const engine::Color tint = Tint();
  for (int x = 0; x < frame.XSize; ++x)
    for (int y = 0; y < frame.YSize; ++y)
      for (int z = 0; z < frame.ZSize; ++z) {
        const std::optional<Voxel> voxel = frame.GetVoxelAtArrayPosition(x, y, z);
        if (!voxel || !voxel->Active()) continue;
        Voxel debris = *voxel;
        debris.Color = engine::Color32(static_cast<engine::Color>(voxel->Color) * tint);
        batch.Add(debris, x, y, z,
                  p0 + ex * static_cast<float>(x) + ey * static_cast<float>(y) + ez * static_cast<float>(z));
        if (actuallyDestroyVoxels) {
          Voxel hidden = debris;
          hidden.State = VoxelState::Hidden;
          frame.SetVoxelAtArrayPosition(x, y, z, hidden);
        }
      }
  // Without a particle system no debris appears, but the voxels have already been hidden if that
  // was asked for.
  if (!batch.Voxels.empty()) {
    if (VoxelParticleSystem* particles = VoxelParticleSystem::Instance()) {
      particles->SpawnBatch(batch, [&](const Vector3& p) {
        const Vector3 away = p - origin;
        const float distance = away.magnitude();
        // Debris practically at the volume's position has no usable direction; it gets zero
        // velocity instead of a division by almost nothing.
        const Vector3 direction = distance <= 0.00001f ? Vector3::zero() : away / distance;
        // A range from 0 to twice the given speed averages out at that speed: 3 gives 0 to 6.
        return direction * engine::Random::Range(0.0f, 2.0f * particleVelocity);
      });
    }
  }
  batch.Dispose();
}

// --- editing -------------------------------------------------------------------

void Volume::AddFrame(int where) {
  where = std::clamp(where, 0, NumFrames());
  engine::GameObject* object = engine::GameObject::Create("Frame");
  Frame* frame = object->AddComponent<Frame>();
  frame->XSize = XSize;
  frame->YSize = YSize;
  frame->ZSize = ZSize;
  object->SetName("Frame");
  object->SetLayer(gameObject()->layer());
  object->transform()->SetParent(transform(), false);
  frame->ParentVolume = this;
  object->transform()->SetLocalPosition(-Pivot);
  object->transform()->SetRotation(transform()->rotation());
  object->transform()->SetLocalScale(transform()->localScale());
  // The new frame starts from the current one, so this must come before the insert, which could
  // shift CurrentFrame onto the new entry.
  if (NumFrames() > 0) {
    frame->GenerateNewFrame(GetCurrentFrame());
  } else {
    frame->GenerateNewFrame();
  }
  Frames.insert(Frames.begin() + where, frame);
  SetFrame(where);
  UpdateFrameNames();
}

// The last remaining frame cannot be deleted. The index stays put, so the following frame takes
// over; deleting frame 2 of 0..2 falls back to 1.
void Volume::DeleteFrame() {
  if (NumFrames() < 2) return;
  if (Frames[static_cast<std::size_t>(CurrentFrame)]) {
    engine::DestroyImmediate(Frames[static_cast<std::size_t>(CurrentFrame)]->gameObject());
  }
  Frames.erase(Frames.begin() + CurrentFrame);
  CurrentFrame = std::min(CurrentFrame, NumFrames() - 1);
  SetFrame(CurrentFrame);
  UpdateFrameNames();
}

void Volume::MoveFrameRight() {
  if (CurrentFrame >= NumFrames() - 1) return;
  std::swap(Frames[static_cast<std::size_t>(CurrentFrame)], Frames[static_cast<std::size_t>(CurrentFrame + 1)]);
  // The index follows the moved frame, so the same frame stays shown and no ChangeFrame is needed.
  ++CurrentFrame;
  UpdateFrameNames();
}

void Volume::MoveFrameLeft() {
  if (CurrentFrame < 1) return;
  std::swap(Frames[static_cast<std::size_t>(CurrentFrame)], Frames[static_cast<std::size_t>(CurrentFrame - 1)]);
  --CurrentFrame;
  UpdateFrameNames();
}

void Volume::UpdateFrameNames() {
  for (int i = 0; i < NumFrames(); ++i) {
    if (Frames[static_cast<std::size_t>(i)]) {
      // Names count from 1 while indices count from 0.
      Frames[static_cast<std::size_t>(i)]->gameObject()->SetName("Frame " + std::to_string(i + 1));
    }
  }
}

void Volume::GenerateBasic(FillMode fillMode) {
  AddFrame(0);
  // AddFrame(0) has just put the new frame at index 0, so only that one is filled.
  Frames[0]->GenerateBasic(fillMode);
  UpdateBoxCollider();
}

// Expects the caller to have swapped the volume's sizes already. Each frame still holds its old
// sizes, which the rotation needs to read the array, and takes the new ones only afterwards.
// Turning 32 x 16 x 8 about X passes (32, 16, 8) and leaves 32 x 8 x 16. Chunks and stored data
// are then renewed, as both depend on the layout.
void Volume::RotateFrames(void (*rotate)(std::vector<Voxel>&, const CubrixPoint&)) {
  ForEachFrame([&](Frame& f) {
    rotate(f.Voxels.Mutable(), CubrixPoint(f.XSize, f.YSize, f.ZSize));
    f.XSize = XSize;
    f.YSize = YSize;
    f.ZSize = ZSize;
  });
  CreateChunks();
  SaveForSerialize();
}

void Volume::RotateX() {
  std::swap(YSize, ZSize);
  RotateFrames(&Helper::RotateVoxelArrayX);
}

void Volume::RotateY() {
  std::swap(XSize, ZSize);
  RotateFrames(&Helper::RotateVoxelArrayY);
}

void Volume::RotateZ() {
  std::swap(XSize, YSize);
  RotateFrames(&Helper::RotateVoxelArrayZ);
}

void Volume::ScrollX(int amount, bool allFrames) {
  if (allFrames)
    ForEachFrame([&](Frame& f) { f.ScrollX(amount); });
  else
    GetCurrentFrame().ScrollX(amount);
}
void Volume::ScrollY(int amount, bool allFrames) {
  if (allFrames)
    ForEachFrame([&](Frame& f) { f.ScrollY(amount); });
  else
    GetCurrentFrame().ScrollY(amount);
}
void Volume::ScrollZ(int amount, bool allFrames) {
  if (allFrames)
    ForEachFrame([&](Frame& f) { f.ScrollZ(amount); });
  else
    GetCurrentFrame().ScrollZ(amount);
}

void Volume::Rebuild() {
  ForEachFrame([](Frame& f) { f.Rebuild(); });
}

void Volume::SaveForSerialize() {
  ForEachFrame([](Frame& f) { f.SaveForSerialize(); });
}

}  // namespace Cubrix
