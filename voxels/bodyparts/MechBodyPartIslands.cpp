// What falls off a damaged part: the islands next to the struck voxels, the
// decision which of them stay, free pieces (debris or a severed copy) and the
// child parts whose joints were destroyed.
#include <algorithm>

#include "core/AdaptivePerformanceManager.h"
#include "core/CacheManager.h"
#include "core/GameVersionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/Character.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/VoxelParticleSystem.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/SeveredBodyPart.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"

using Cubrix::CubrixPoint;
using Cubrix::Frame;

namespace {

// The child parts still joined to `part`, in child-connection order.
std::vector<MechBodyPart*> unseveredChildParts(const MechBodyPart& part) {
  std::vector<MechBodyPart*> children;
  for (const auto& c : part.GetChildrenBodyPartConnections())
    if (!c->HasBeenSevered() && c->ChildBodyPart != nullptr) children.push_back(c->ChildBodyPart);
  return children;
}

// The island search and the groups it hands out: scratch of this thread,
// shared by every part, so that a cut allocates nothing once the first cuts
// have grown them (a part of a spawned robot starts with no room of its own).
// A cut made while another is being handled (a robot dying of the first)
// finds the groups taken and uses lists of its own.
struct IslandScratch {
  VoxelIslandDetector detector;
  std::vector<BodyPartVoxelGroup> groups;
};
IslandScratch& islandScratch() {
  static thread_local IslandScratch scratch;
  return scratch;
}

}  // namespace

// Chooses the limit for the island search by platform and damage kind. On a Switch build Lava
// gives 200 and Laser 400; on a PS4 build Laser gives 400 and Lava has no limit. Kinds not listed,
// and other platforms, search without one.
int MechBodyPart::GetIslandSearchBudget(DamageSourceType damageSourceType) {
  using S = DamageSourceType;
  if (GameVersionManager::IsSwitchBuild()) {
    switch (damageSourceType) {
      case S::Lava:
      case S::FireTrap:
      case S::EnvironmentFire:
      case S::AutoLaser: return 200;
      case S::FlameBreath:
      case S::Laser:
      case S::SpidertronGrenade:
      case S::BattleCruiserLaser: return 400;
      default: return VoxelIslandDetector::Unlimited;
    }
  }
  if (GameVersionManager::IsPS4Build()) {
    switch (damageSourceType) {
      case S::None:
      case S::Laser:
      case S::AutoLaser:
      case S::BattleCruiserMissile:
      case S::BattleCruiserRam:
      case S::BattleCruiserLaser: return 400;
      default: return VoxelIslandDetector::Unlimited;
    }
  }
  return VoxelIslandDetector::Unlimited;
}

std::vector<BaseBodyPart*> MechBodyPart::DisconnectSegmentsAfterCut(const std::vector<CubrixPoint>& pointsCut,
                                                                    int attackID,
                                                                    const engine::Vector3& impactDirection,
                                                                    bool knockbackOnImpact, Character* damageOrigin,
                                                                    DamageSourceType damageSourceType) {
  if (_currentFrame == nullptr) return {};
  IslandScratch& scratch = islandScratch();
  VoxelIslandDetector& detector = scratch.detector;
  detector.Setup(*_currentFrame);
  detector.PopulateConnectedGroupsAround(pointsCut, GetIslandSearchBudget(damageSourceType));
  const int count = detector.GetConnectedGroupCount();
  std::vector<BodyPartVoxelGroup> groups;
  // Taking the list out leaves the shared one empty, which is how a nested cut on this thread
  // comes to use groups of its own.
  groups.swap(scratch.groups);
  // The list grows but is not cut back, so groups past count may hold leftovers; the span passed
  // below ends at count to keep them out.
  if (static_cast<int>(groups.size()) < count) groups.resize(static_cast<std::size_t>(count));
  // The islands are handed over, not copied, and taken back afterwards with
  // their storage for the next search.
  for (int i = 0; i < count; ++i) detector.SwapConnectedGroup(i, groups[static_cast<std::size_t>(i)].Positions);
  std::vector<BaseBodyPart*> result =
      DisconnectSegmentsAfterCut(std::span(groups.data(), static_cast<std::size_t>(count)), attackID, impactDirection,
                                 knockbackOnImpact, damageOrigin, damageSourceType);
  // A nested cut runs the same detector and may have left other islands in it, so storage is
  // returned only if the number still agrees.
  if (detector.GetConnectedGroupCount() == count)
    for (int i = 0; i < count; ++i) detector.SwapConnectedGroup(i, groups[static_cast<std::size_t>(i)].Positions);
  groups.swap(scratch.groups);
  return result;
}

// Decides for each island whether it stays or falls, then checks the joints of the child parts,
// and returns the parts that came off. A part below this one may hold the artificial root; that
// side stays, so the parent side is the one to fall when the two are cut apart. Without a root,
// the island joined to the parent stays.
std::vector<BaseBodyPart*> MechBodyPart::DisconnectSegmentsAfterCut(std::span<BodyPartVoxelGroup> groups, int attackID,
                                                                    const engine::Vector3& impactDirection,
                                                                    bool knockbackOnImpact, Character* damageOrigin,
                                                                    DamageSourceType damageSourceType) {
  std::vector<BaseBodyPart*> list;
  _lastDamagedByAttackID = attackID;
  dispatchBodyPartDamaged(attackID, impactDirection, damageOrigin, damageSourceType);
  if (_currentFrame == nullptr) return list;
  const Frame& frame = *_currentFrame;

  for (BodyPartVoxelGroup& g : groups) {
    g.HasParentConnection = ParentConnection && ParentConnection->AreChildPositionsConnectedToParent(g.Positions);
    g.ChildPartsInGroup.clear();
    g.HasArtificialRootInChildren = false;
    for (const auto& c : _childConnections)
      if (!c->HasBeenSevered() && c->ChildBodyPart != nullptr && c->ParentPositionsContainAnyPoint(g.Positions, frame))
        g.ChildPartsInGroup.push_back(c->ChildBodyPart);
  }
  for (BodyPartVoxelGroup& g : groups) {
    if (g.HasParentConnection) continue;
    // A child can touch two islands. If one of them holds the parent joint, the child stays with
    // it; otherwise a loose island would carry off a part that is still supported.
    std::erase_if(g.ChildPartsInGroup, [&](MechBodyPart* child) {
      return std::any_of(groups.begin(), groups.end(), [&](const BodyPartVoxelGroup& o) {
        return &o != &g && o.HasParentConnection &&
               std::find(o.ChildPartsInGroup.begin(), o.ChildPartsInGroup.end(), child) != o.ChildPartsInGroup.end();
      });
    });
  }
  bool anyRoot = false, anyJoint = false;
  for (BodyPartVoxelGroup& g : groups) {
    g.RefreshArtificalRootsInChildren();
    anyRoot = anyRoot || g.HasArtificialRootInChildren;
    anyJoint = anyJoint || g.HasParentConnection;
  }
  MechBodyPart* parent = ParentConnection ? ParentConnection->ParentBodyPart : nullptr;
  // Cuts the joint to the parent and detaches the branch that starts at the robot's root part.
  // Marking the joint first makes a second call return at once, and keeps this part out of the
  // walk over unsevered children.
  auto dropRestOfRobot = [&]() {
    if (parent == nullptr || ParentConnection->HasBeenSevered()) return;
    ParentConnection->MarkSevered();
    if (auto* root = dynamic_cast<MechBodyPart*>(parent->GetRootParent()))
      detachBodyPartAndChildrenAsNewObject(root, list, damageOrigin, damageSourceType);
  };
  if (anyRoot && !anyJoint) dropRestOfRobot();

  _freedGroups.assign(groups.size(), false);
  // _freedGroups lets the island loop and the child loop both ask for the same group; only the
  // first request creates a piece.
  auto makeFree = [&](std::size_t i) {
    if (_freedGroups[i]) return;
    _freedGroups[i] = true;
    CreateFreeChunkFromGroup(groups[i], list, impactDirection, damageOrigin, damageSourceType);
  };
  for (std::size_t i = 0; i < groups.size(); ++i) {
    BodyPartVoxelGroup& g = groups[i];
    // Read anew for each group, because dropRestOfRobot can cut the joint while this loop runs.
    const bool joinedToParent = parent != nullptr && !ParentConnection->HasBeenSevered();
    if (g.HasArtificialRootInChildren) continue;
    if (g.HasParentConnection) {
      // This island holds the joint while another holds the root, so it goes with neither side: it
      // becomes a piece of its own and the parent side falls separately.
      if (anyRoot) {
        makeFree(i);
        dropRestOfRobot();
      }
      continue;
    }
    if (joinedToParent) {
      makeFree(i);
      continue;
    }
    auto others = [&](auto pred) {
      for (std::size_t j = 0; j < groups.size(); ++j)
        if (j != i && pred(groups[j])) return true;
      return false;
    };
    if (g.ChildPartsInGroup.empty()) {
      // With no joined parent and no children, the first island is the one that stays, whatever
      // its size, provided no other holds a joint or a child part. Of three bare islands, 0 stays
      // while 1 and 2 fall.
      const bool keep = i == 0 && !others([](const BodyPartVoxelGroup& o) {
                          return o.HasParentConnection || !o.ChildPartsInGroup.empty();
                        });
      if (!keep) makeFree(i);
      continue;
    }
    const bool otherHolds =
        others([](const BodyPartVoxelGroup& o) { return o.HasParentConnection || o.HasArtificialRootInChildren; });
    const bool allOthersHaveChildren = !others([](const BodyPartVoxelGroup& o) { return o.ChildPartsInGroup.empty(); });
    const bool otherLarger =
        others([&](const BodyPartVoxelGroup& o) { return o.Positions.size() > g.Positions.size(); });
    // An island with child parts gives way to one holding the joint or the root. Failing that, and
    // if the others all have children too, size decides: of two islands with 40 and 25 voxels, the
    // one with 25 falls.
    if (otherHolds || (allOthersHaveChildren && otherLarger)) makeFree(i);
  }

  for (std::size_t ci = 0; ci < _childConnections.size(); ++ci) {
    // An own copy of the pointer keeps the connection alive even if _childConnections changes
    // during the body.
    std::shared_ptr<BodyPartConnection> c = _childConnections[ci];
    if (c->HasBeenSevered() || !c->AreAllConnenctionPointsInParentDestroyed(_currentFrame)) continue;
    // The joint voxels are gone and the root lies on the child's side, so this part is the loose
    // end: its other children are detached one by one and, if there is a single island, that
    // island falls too.
    if (c->ChildBodyPart != nullptr && c->ChildBodyPart->HasArtificialRootInChildren()) {
      c->MarkSevered();
      const auto snapshot = _childConnections;
      for (const std::shared_ptr<BodyPartConnection>& other : snapshot) {
        if (other == c || other->HasBeenSevered()) continue;
        other->MarkSevered();
        if (other->ChildBodyPart)
          detachBodyPartAndChildrenAsNewObject(other->ChildBodyPart, list, damageOrigin, damageSourceType);
      }
      if (groups.size() == 1) {
        // The children have already been detached above; left in the group they would be taken
        // along a second time.
        groups[0].ChildPartsInGroup.clear();
        groups[0].HasArtificialRootInChildren = false;
        makeFree(0);
      }
    } else {
      c->MarkSevered();
      if (c->ChildBodyPart)
        detachBodyPartAndChildrenAsNewObject(c->ChildBodyPart, list, damageOrigin, damageSourceType);
    }
  }

  Character* robot = gameObject()->GetComponentInParent<Character>(true);
  if (robot != nullptr && robot->IsAlive())
    robot->OnBodyPartsDamaged(this, list, impactDirection, attackID, knockbackOnImpact, damageOrigin, damageSourceType);
  for (BaseBodyPart* part : list)
    if (auto* mech = dynamic_cast<MechBodyPart*>(part)) mech->DispatchDisconnectedEvent();
  return list;
}

// Drops only this part's entry. The child still holds the same connection as its ParentConnection,
// which CreateFreeChunkFromGroup can then hand to the severed copy.
void MechBodyPart::removeChildConnection(const MechBodyPart* child) {
  std::erase_if(_childConnections, [child](const auto& c) { return c->ChildBodyPart == child; });
}

void MechBodyPart::CreateFreeChunkFromGroup(BodyPartVoxelGroup& group, std::vector<BaseBodyPart*>& list,
                                            const engine::Vector3& impactDirection, Character* damageOrigin,
                                            DamageSourceType damageSourceType) {
  Frame& frame = *_currentFrame;
  const bool garbage = AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(
      this, damageOrigin, static_cast<int>(damageSourceType));
  Character* owner = GetOwner();
  // Up to 3 voxels without child parts become particles at most, not an object, and nothing is
  // added to the list, so the caller does not see a lost part.
  if (group.ChildPartsInGroup.empty() && group.Positions.size() <= 3) {
    for (const CubrixPoint& p : group.Positions) {
      const auto v = frame.GetVoxelAtArrayPosition(p);
      if (garbage && v)
        if (Cubrix::VoxelParticleSystem* particles = Cubrix::VoxelParticleSystem::Instance())
          particles->SpawnSingle(frame.GetVoxelWorldPosition(p), v->Color, getVoxelParticleSize(), impactDirection);
      countDestroyed(p);
      HideVoxelAndSaveHidden(frame, p, owner);
    }
    return;
  }
  for (MechBodyPart* child : group.ChildPartsInGroup) list.push_back(child);
  const bool saveHidden = BelongsToMainPlayer(owner);
  std::vector<VoxelAtPosition> records;
  if (garbage) records.reserve(group.Positions.size());
  const int xs = frame.XSize, ys = frame.YSize, zs = frame.ZSize;
  const std::size_t counted = _countedAsDestroyed.size();
  // Voxels are copied while still in their present state; the single call after the loop hides the
  // whole group, and the severed copy is built from these records.
  for (const CubrixPoint& p : group.Positions) {
    if (garbage)
      if (const auto v = frame.GetVoxelAtArrayPosition(p)) {
        VoxelAtPosition record;
        record.Voxel = *v;
        record.ArrayPosition = p;
        records.push_back(record);
      }
    // Counted as destroyed once (countDestroyed, with the frame's sizes at hand).
    if (p.X >= 0 && p.Y >= 0 && p.Z >= 0 && p.X < xs && p.Y < ys && p.Z < zs) {
      // The same layout as the key in countDestroyed, and the two must agree: with xs = 10 and ys
      // = 5, point (3, 2, 1) gives 3 + 10 * (2 + 5 * 1) = 73.
      const auto key = static_cast<std::size_t>(p.X + xs * (p.Y + ys * p.Z));
      if (key < counted && _countedAsDestroyed[key] == 0) {
        _countedAsDestroyed[key] = 1;
        _numDestroyedOrSeparatedVoxels += 1;
      }
    }
    if (saveHidden) SaveVoxelHiddenIfMainPlayer(p, owner);
  }
  frame.SetVoxelStatesAtArrayPositions(group.Positions, Cubrix::VoxelState::Hidden);
  SeveredBodyPart* severed = nullptr;
  if (garbage)
    severed =
        SeveredVolumeGenerator::Instance() != nullptr
            ? SeveredVolumeGenerator::Instance()->CreateVolumeCopy(*_volume, records, impactDirection, _numTimesCut)
            : SeveredVolumeGenerator::CreateUnpooledVolumeCopy(*_volume, records, impactDirection);
  MechBodyPart* copyPart = severed != nullptr ? severed->RootBodyPart.get() : nullptr;
  if (copyPart == nullptr) {
    // Nothing carries the group's child parts away (the budget forbids a
    // copy, or no copy with a body part could be made): they disappear with
    // the group's voxels rather than hang from hidden joint voxels.
    for (MechBodyPart* child : group.ChildPartsInGroup) removeChildConnection(child);
    for (MechBodyPart* part : SilentlyHideChildBodyParts(group.ChildPartsInGroup)) list.push_back(part);
    return;
  }
  GarbageTarget* target = CacheManager::Instance() != nullptr ? CacheManager::GetGarbageTarget(severed->transform())
                                                              : severed->gameObject()->GetComponent<GarbageTarget>();
  if (target != nullptr) target->SortingBodyPartType = PartType;
  // The copy starts as a root: its link upwards is cut and any connections it came with are
  // dropped, before the group's real child parts are attached.
  copyPart->ParentConnection->ParentBodyPart = nullptr;
  copyPart->_childConnections.clear();
  copyPart->_lastDamagedByAttackID = _lastDamagedByAttackID;
  list.push_back(copyPart);
  for (MechBodyPart* part : group.ChildPartsInGroup) {
    // Points the existing connection at the copy and moves it from this part's list to the copy's,
    // so the child hangs from one parent at a time.
    part->ParentConnection->ParentBodyPart = copyPart;
    removeChildConnection(part);
    copyPart->_childConnections.push_back(part->ParentConnection);
    part->_lastDamagedByAttackID = _lastDamagedByAttackID;
  }
  // The direct children went into the list above; DetachChildBodyParts returns just the parts
  // below them, so they are not listed twice.
  for (MechBodyPart* part : DetachChildBodyParts(severed->transform(), group.ChildPartsInGroup)) list.push_back(part);
}

// Frees a whole branch, either as a new physics object or, when the budget forbids one, by hiding
// it. In both cases the parts below go into the list first and bodyPart itself last.
void MechBodyPart::detachBodyPartAndChildrenAsNewObject(MechBodyPart* bodyPart, std::vector<BaseBodyPart*>& list,
                                                        Character* damageOrigin, DamageSourceType damageSourceType) {
  std::vector<MechBodyPart*> moved;
  if (AdaptivePerformanceManager::ShouldCreateGarbageFromVoxelDestruction(bodyPart, damageOrigin,
                                                                          static_cast<int>(damageSourceType))) {
    engine::GameObject* object =
        engine::GameObject::Create("SeveredBodyPartChildConnections", LevelSpecificWorldRoot::GetTransform());
    object->transform()->SetPosition(transform()->position());
    object->AddComponent<engine::Rigidbody>();
    auto* target = object->AddComponent<GarbageTarget>();
    target->MarkReadyToCollect();
    target->SortingBodyPartType = bodyPart->PartType;
    moved = DetachChildBodyParts(object->transform(), {bodyPart});
    for (MechBodyPart* part : moved) part->_lastDamagedByAttackID = _lastDamagedByAttackID;
    object->AddComponent<SeveredBodyPart>()->RootBodyPart = bodyPart;
  } else {
    moved = SilentlyHideChildBodyParts({bodyPart});
  }
  for (MechBodyPart* part : moved) list.push_back(part);
  list.push_back(bodyPart);
}

// Moves the parts and the active parts joined below them under newParent, and returns only those
// below the given ones: for an arm holding a hand with a finger, passing the arm returns hand and
// finger.
std::vector<MechBodyPart*> MechBodyPart::DetachChildBodyParts(engine::Transform* newParent,
                                                              const std::vector<MechBodyPart*>& parts) {
  std::vector<MechBodyPart*> result;
  Character* owner = GetOwner();
  for (MechBodyPart* part : parts) {
    if (part == nullptr || !part->gameObject()->activeInHierarchy()) continue;
    SaveChildPartDetachedIfMainPlayer(part->GetBodyPartID(), owner);
    part->transform()->SetParent(newParent, true);
    // Loose parts collide as solid pieces, no longer as the robot's hit triggers.
    part->SetMeshColliderEnabledAndNotTrigger();
    part->_numTimesCut = _numTimesCut;
    if (part->IsProtectedByArmor()) part->DestroyArmor(engine::Vector3::zero(), false, true);
    // The whole branch goes directly under newParent, so the object tree turns flat, while the
    // unsevered connections still record which part hangs from which.
    const std::vector<MechBodyPart*> children = unseveredChildParts(*part);
    const std::vector<MechBodyPart*> below = DetachChildBodyParts(newParent, children);
    result.insert(result.end(), children.begin(), children.end());
    result.insert(result.end(), below.begin(), below.end());
  }
  return result;
}

std::vector<MechBodyPart*> MechBodyPart::SilentlyHideChildBodyParts(const std::vector<MechBodyPart*>& parts) {
  std::vector<MechBodyPart*> result;
  for (MechBodyPart* part : parts) {
    if (part == nullptr) continue;
    part->gameObject()->SetActive(false);
    part->transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), false);
    if (part->IsProtectedByArmor()) part->DestroyArmor(engine::Vector3::zero(), false, true);
    // Collected before the recursion, which marks each child's own joint as severed and would
    // leave this list empty.
    const std::vector<MechBodyPart*> children = unseveredChildParts(*part);
    const std::vector<MechBodyPart*> below = SilentlyHideChildBodyParts(children);
    result.insert(result.end(), children.begin(), children.end());
    result.insert(result.end(), below.begin(), below.end());
    // Unlike DetachChildBodyParts, this severs each joint in the hidden branch, so later walks
    // over unsevered children pass it by.
    if (part->ParentConnection && !part->ParentConnection->HasBeenSevered()) part->ParentConnection->MarkSevered();
  }
  return result;
}
