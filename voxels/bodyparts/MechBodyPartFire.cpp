// The destruction queue, fire spread, darkening and the part's periodic tick.
#include <cmath>

#include "arena/FireManager.h"
#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/AttackManager.h"
#include "core/AdaptivePerformanceManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/FireSoundManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "online/MultiplayerDamageManager.h"
#include "robots/Character.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/MechBodyPart.h"

using Cubrix::CubrixPoint;
using Cubrix::Frame;
using Cubrix::Voxel;
using Cubrix::VoxelState;

namespace {
// Copies the record's plain coordinates into the point type that the frame calls take.
CubrixPoint pointOf(const VoxelBeingDestroyed& r) { return {r.VoxelPoint.X, r.VoxelPoint.Y, r.VoxelPoint.Z}; }
// A record names its fire by type; the fire manager holds the definition.
const FireSpreadDefinition* definitionOf(const VoxelBeingDestroyed& r) {
  // Zero stands for a record without fire, as made for a plain cut or for fire received from the
  // network; UpdateMe then hides the voxel when due but neither emits particles nor spreads.
  return r.FireSpreadDefinition == 0
             ? nullptr
             : FireManager::GetFireSpreadDefinition(static_cast<FireType>(r.FireSpreadDefinition));
}
// A networked server (not the local server of a single-player game).
bool isNetworkedServer() { return engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer(); }
// A dead robot's fire still goes to the clients for this many seconds after its death.
constexpr float kFireReplicationAfterDeath = 7.0f;
constexpr float kFireClipFadeSeconds = 0.6f;
constexpr int kSpread[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
constexpr int kBurn[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
}  // namespace

// Turns a point into the flat index that keys _voxelsToDestroy and indexes _countedAsDestroyed, or
// gives -1 with no frame or outside it. The bounds test matters because flat indices wrap: in a
// frame 10 wide, x = 10, y = 0 would otherwise land on the voxel x = 0, y = 1.
int MechBodyPart::GetDictionaryKey(const CubrixPoint& point) const {
  if (_currentFrame == nullptr) return -1;
  const Frame& f = *_currentFrame;
  if (point.X < 0 || point.Y < 0 || point.Z < 0 || point.X >= f.XSize || point.Y >= f.YSize || point.Z >= f.ZSize)
    return -1;
  return f.GetArrayIndex(point);
}

bool MechBodyPart::IsVoxelWaitingToBeDestroyed(const CubrixPoint& point) const {
  return _voxelsToDestroy.Contains(GetDictionaryKey(point));
}

VoxelBeingDestroyed MechBodyPart::createNewVoxelBeingDestroyed(const CubrixPoint& point, const FireSpreadDefinition* d,
                                                               float p) const {
  const float now = engine::Time::time();
  VoxelBeingDestroyed r;
  r.VoxelPoint = {point.X, point.Y, point.Z};
  r.TimeToDestroy = now + ((d != nullptr && d->WaitBeforeDestroy > 0.0f) ? d->WaitBeforeDestroy
                                                                         : AttackManager::Tuning().VoxelCutDuration);
  if (d != nullptr) {
    const float W = d->WaitBetweenSpreads;
    // The offset counts at half weight: with W = 0.4 and an offset of 0.5 the spread comes 0.4 +
    // 0.4 * 0.5 * 0.5 = 0.5 seconds from now. Without a definition TimeToSpreadFire stays 0, which
    // UpdateMe reads as nothing to spread.
    r.TimeToSpreadFire = now + W + W * AttackManager::FireSpreadTimingOffset() * 0.5f;
    r.ProbabilityOfSpread = p;
    r.FireSpreadDefinition = static_cast<int>(d->FireType);
  }
  return r;
}

// Puts the voxel straight into the destruction queue, past _voxelsToSetOnFire, so it gets no fire
// colour, no network event and no island search from here. The -1 is never stored, since a record
// without a definition keeps its default probability.
void MechBodyPart::DestroyVoxelAfterWait(const CubrixPoint& point, const FireSpreadDefinition* d) {
  TrackVoxelToBeDestroyed(createNewVoxelBeingDestroyed(point, d, d ? d->StartSpreadProbability : -1.0f));
}

void MechBodyPart::countDestroyed(const CubrixPoint& point) {
  const int key = GetDictionaryKey(point);
  if (key < 0 || key >= static_cast<int>(_countedAsDestroyed.size())) return;
  // A voxel is counted when queued, before it is hidden, and can come here again if the group
  // around it breaks off meanwhile; the flag keeps _numDestroyedOrSeparatedVoxels from counting it
  // twice.
  if (_countedAsDestroyed[static_cast<std::size_t>(key)]) return;
  _countedAsDestroyed[static_cast<std::size_t>(key)] = 1;
  _numDestroyedOrSeparatedVoxels += 1;
}

void MechBodyPart::TrackVoxelToBeDestroyed(const VoxelBeingDestroyed& record) {
  // Must come before the count, because countDestroyed silently ignores a key beyond the end of
  // _countedAsDestroyed.
  ensureFrameTables();
  countDestroyed(pointOf(record));
  _voxelsToDestroy.Set(GetDictionaryKey(pointOf(record)), record);
  // With averaging on, each addition levels the whole queue to its mean time, so the queued voxels
  // vanish together. Adding times 10, 12 and 14 in turn gives 10, then 11 for both, then (11 + 11
  // + 14) / 3 = 12 for all three.
  if (_averageVoxelDestroyTime && !_voxelsToDestroy.empty()) {
    double sum = 0.0;
    for (int i = 0; i < _voxelsToDestroy.size(); ++i) sum += static_cast<double>(_voxelsToDestroy.at(i).TimeToDestroy);
    const float mean = static_cast<float>(sum / static_cast<double>(_voxelsToDestroy.size()));
    for (int i = 0; i < _voxelsToDestroy.size(); ++i) _voxelsToDestroy.at(i).TimeToDestroy = mean;
  }
}

void MechBodyPart::HideVoxel(Frame& frame, const CubrixPoint& point) {
  frame.SetVoxelStateAtArrayPosition(point, VoxelState::Hidden);
}

// Rolls once for a live voxel that is not yet queued. Success only places it in
// _voxelsToSetOnFire; it starts burning when disconnectPartsSetOnFire takes that list over.
// Failure darkens the voxel and its six neighbours, with -1 choosing the tuned burn factor.
void MechBodyPart::tryAddingVoxelToFireSpreadList(const FireSpreadDefinition& d, const CubrixPoint& at) {
  if (!isLiveAndUnqueued(at)) return;
  if (engine::Random::value() <= d.StartSpreadProbability) {
    _voxelsToSetOnFire.push_back(createNewVoxelBeingDestroyed(at, &d, d.StartSpreadProbability));
  } else {
    tryBurnColorAt(*_currentFrame, at, 0, 0, 0, -1.0f);
    for (const auto& n : kBurn) tryBurnColorAt(*_currentFrame, at, n[0], n[1], n[2], -1.0f);
  }
}

void MechBodyPart::TrySetOnFire(const engine::Vector3& worldPosition, const FireSpreadDefinition* d,
                                DamageSourceType source) {
  if (!IsAllowedToCalculateDamage(nullptr, false) || _currentFrame == nullptr) return;
  TrySetOnFire(GetPositionWithVoxelClosestTo(*_currentFrame, worldPosition), d, source);
}

void MechBodyPart::TrySetOnFire(const CubrixPoint& point, const FireSpreadDefinition* d, DamageSourceType source) {
  if (!IsAllowedToCalculateDamage(nullptr, false) || _currentFrame == nullptr) return;
  if (d != nullptr) tryAddingVoxelToFireSpreadList(*d, point);
  _lastSourceOfFire = source;
}

void MechBodyPart::TrySetOnFire(int arrayPosition, const FireSpreadDefinition* d, DamageSourceType source) {
  if (_volume == nullptr || _currentFrame == nullptr) return;
  TrySetOnFire(_currentFrame->GetVoxelArrayPosition(arrayPosition), d, source);
}

void MechBodyPart::ConsumeByFire(const FireSpreadDefinition* d, DamageSourceType source) {
  if (!IsAllowedToCalculateDamage(nullptr, false) || _currentFrame == nullptr || d == nullptr) return;
  const Frame& f = *_currentFrame;
  for (int x = 0; x < f.XSize; ++x)
    for (int y = 0; y < f.YSize; ++y)
      for (int z = 0; z < f.ZSize; ++z)
        if (isLiveAndUnqueued({x, y, z}))
          _voxelsToSetOnFire.push_back(createNewVoxelBeingDestroyed({x, y, z}, d, d->StartSpreadProbability));
  _lastSourceOfFire = source;
}

void MechBodyPart::setFireIfNextTo(const std::vector<CubrixPoint>& pointsCut, const FireSpreadDefinition* d) {
  if (d == nullptr || _currentFrame == nullptr) return;
  for (const CubrixPoint& p : pointsCut)
    for (const auto& n : kSpread) tryAddingVoxelToFireSpreadList(*d, {p.X + n[0], p.Y + n[1], p.Z + n[2]});
}

void MechBodyPart::ProcessFireSpreadNetworkEvent(const std::vector<VoxelBeingDestroyed>& newFireVoxels) {
  if (_currentFrame == nullptr) return;
  for (VoxelBeingDestroyed r : newFireVoxels) {
    if (GetDictionaryKey(pointOf(r)) < 0) continue;  // outside this frame: from the network, dropped
    // Clearing both fields leaves spreading to the sender: here the voxel takes the fire colour
    // and burns away at its TimeToDestroy, while further burning voxels arrive as events of their
    // own.
    r.FireSpreadDefinition = 0;
    r.TimeToSpreadFire = 0.0f;
    _voxelsToSetOnFire.push_back(r);
    for (const auto& n : kBurn) tryBurnColorAt(*_currentFrame, pointOf(r), n[0], n[1], n[2], -1.0f);
  }
}

// Scales the red, green and blue of one live voxel and keeps its alpha. Burns add up, so a factor
// of 0.5 applied twice takes 200 to 100 and then to 50. A negative factor means the tuned
// multiplier.
void MechBodyPart::tryBurnColorAt(Frame& frame, const CubrixPoint& point, int ox, int oy, int oz, float factor) {
  const CubrixPoint p(point.X + ox, point.Y + oy, point.Z + oz);
  const auto v = frame.GetVoxelAtArrayPosition(p);
  if (!IsLive(v)) return;
  if (IgnoreColorBurnForGlowingVoxels && v->Color.a < 255) return;
  // The queue's keys belong to _currentFrame, so the test is made for that frame alone. It keeps
  // queued voxels, which fire has painted in its own colour, from being darkened.
  if (&frame == _currentFrame && IsVoxelWaitingToBeDestroyed(p)) return;
  const float f = factor < 0.0f ? AttackManager::Tuning().FireBurnColorMultiplier : factor;
  auto scale = [f](std::uint8_t c) {
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(f * static_cast<float>(c)), 0.0f, 255.0f));
  };
  frame.SetVoxelAtArrayPosition(
      p, Voxel(VoxelState::Active, 0,
               engine::Color32(scale(v->Color.r), scale(v->Color.g), scale(v->Color.b), v->Color.a)));
}

void MechBodyPart::tryBurnColorsAround(Frame& frame, const std::vector<CubrixPoint>& pointsCut, float factor) {
  for (const CubrixPoint& p : pointsCut)
    for (const auto& n : kBurn) tryBurnColorAt(frame, p, n[0], n[1], n[2], factor);
}

// Fire crossing a joint into `other` at its flat index; false when nothing was there to take it.
bool MechBodyPart::trySpreadInto(MechBodyPart& other, int index, const VoxelBeingDestroyed& source) {
  if (!other.HasVoxelAtPosition(index)) return false;
  const CubrixPoint p = other._currentFrame->GetVoxelArrayPosition(index);
  if (other.IsVoxelWaitingToBeDestroyed(p)) return false;
  const float now = engine::Time::time();
  // Armour takes the fire in place of the voxel: it is destroyed, and for 2 seconds UpdateMe of
  // the neighbouring parts lets no fire across into this part. The result is true although no
  // voxel was lit.
  if (other.IsProtectedByArmor()) {
    if (isNetworkedServer())
      MultiplayerDamageManager::DispatchMultiplayerDestroyArmorEvent(&other, GetOwner(),
                                                                     engine::Vector3(0.0f, 1.0f, 0.0f), nullptr, false);
    other._timeToStopBeingImmuneToFireSpread = now + 2.0f;
    other.DestroyArmor(engine::Vector3(0.0f, 1.0f, 0.0f), true, true);
    return true;
  }
  // The probability crosses the joint undiminished, unlike a step inside a part, which subtracts
  // the drop-off. The origin and source go along so that pieces burnt off the other part are
  // credited to the same character and damage kind.
  VoxelBeingDestroyed r = other.createNewVoxelBeingDestroyed(p, definitionOf(source), source.ProbabilityOfSpread);
  other._voxelsToSetOnFire.push_back(r);
  other._lastFireDamageOrigin = _lastFireDamageOrigin;
  other._lastSourceOfFire = _lastSourceOfFire;
  return true;
}

// The play count tells whether the source still plays the clip started here; if it has since been
// started for another sound the count differs, and fading it would cut that sound off.
bool MechBodyPart::IsFireClipPlaying() const {
  const WorldAudioSource* sound = _onFireAudioClip.get();
  return sound != nullptr && sound->IsInUse() && sound->GetPlayCount() == _onFireAudioClipPlay;
}

void MechBodyPart::TryFadeFireClip() {
  if (IsFireClipPlaying()) _onFireAudioClip->FadeOut(kFireClipFadeSeconds);
  _onFireAudioClip = nullptr;
}

void MechBodyPart::disconnectPartsSetOnFire() {
  if (_voxelsToSetOnFire.empty() || _currentFrame == nullptr) return;
  Character* owner = GetOwner();
  if (isNetworkedServer() && owner != nullptr && owner->HasBeenDeadLessThan(kFireReplicationAfterDeath))
    MultiplayerDamageManager::ScheduleVoxelsToSetOnFireEvent(owner->GetNetworkID(), _bodyPartID, _voxelsToSetOnFire);
  if (!IsFireClipPlaying()) {
    _onFireAudioClip = nullptr;
    if (FireSoundManager* fireSounds = FireSoundManager::Instance())
      if (WorldAudioSource* sound = fireSounds->RequestStartIdleFlame(transform())) {
        _onFireAudioClip = sound;
        _onFireAudioClipPlay = sound->GetPlayCount();
      }
  }
  std::vector<CubrixPoint> points;
  points.reserve(_voxelsToSetOnFire.size());
  const engine::Color32 fireColour(AttackManager::Tuning().BodyOnFireColor);
  for (const VoxelBeingDestroyed& r : _voxelsToSetOnFire) {
    // A voxel hidden since it caught fire (cut away, or already gone on this
    // peer when the server's fire arrived) stays hidden.
    const auto v = _currentFrame->GetVoxelAtArrayPosition(pointOf(r));
    if (!v || v->State != VoxelState::Active) continue;
    TrackVoxelToBeDestroyed(r);
    _currentFrame->SetVoxelAtArrayPosition(pointOf(r), Voxel(VoxelState::Active, 1, fireColour));
    points.push_back(pointOf(r));
  }
  // Cleared before the island search, whose damage handlers may set more voxels alight; those then
  // wait in the list for the next tick instead of being wiped.
  _voxelsToSetOnFire.clear();
  if (points.empty()) return;
  // Burning voxels are handed over as cut as soon as they are queued, so loose pieces can drop
  // now; UpdateMe starts no further search when it finally hides them.
  const std::vector<BaseBodyPart*> detached =
      DisconnectSegmentsAfterCut(points, _lastDamagedByAttackID, engine::Vector3(0.0f, 0.01f, 0.0f), false,
                                 _lastFireDamageOrigin, _lastSourceOfFire);
  if (!detached.empty()) {
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr)
      if (WorldAudioSource* pop =
              audio->PlayClipAtPosition(&library->FirePop, transform()->position(), 0.0f, false, 0.7f, 1.0f))
        pop->VaryPitch(0.15f);
    _currentFrame->SkipAheadToNextMinWaitBetweenchunks();
  }
}

// One tick, in an order that matters: burning voxels emit particles and spread into
// _voxelsToSetOnFire, due voxels are hidden, and only then does disconnectPartsSetOnFire queue the
// new fire. New fire therefore neither spreads nor vanishes in the tick that queues it. Spreading
// needs permission to compute damage; particles and hiding do not.
void MechBodyPart::UpdateMe() {
  const float now = engine::Time::time();
  if (_currentFrame != nullptr && (!_voxelsToDestroy.empty() || !_voxelsToSetOnFire.empty())) {
    Frame& frame = *_currentFrame;
    const bool computes = IsAllowedToCalculateDamage(nullptr, false);
    Character* owner = GetOwner();
    MechBodyPart* parent = ParentConnection ? ParentConnection->ParentBodyPart : nullptr;
    const bool toParent =
        parent != nullptr && !ParentConnection->HasBeenSevered() && now > parent->_timeToStopBeingImmuneToFireSpread;
    for (int i = 0; i < _voxelsToDestroy.size(); ++i) {
      VoxelBeingDestroyed& r = _voxelsToDestroy.at(i);
      const FireSpreadDefinition* fire = definitionOf(r);
      // TimeToEmitParticle starts at 0, so a new fire emits on its first pass; after that the gap
      // is T give or take half, such as 0.1 to 0.3 seconds for T = 0.2.
      if (fire != nullptr && now > r.TimeToEmitParticle) {
        const float T = AttackManager::Tuning().TimeBetweenFireParticles;
        r.TimeToEmitParticle = now + T + T * engine::Random::Range(-0.5f, 0.5f);
        GlobalFireParticleSystem::SpawnSingleBig(frame.GetVoxelWorldPosition(pointOf(r)));
      }
      if (computes && r.TimeToSpreadFire > 0.0f && now >= r.TimeToSpreadFire && fire != nullptr) {
        const FireSpreadDefinition& d = *fire;
        const float chance = r.ProbabilityOfSpread * _fireProbabilityMultiplier;
        const VoxelBeingDestroyed source = r;
        for (const auto& n : kSpread) {
          const CubrixPoint q(source.VoxelPoint.X + n[0], source.VoxelPoint.Y + n[1], source.VoxelPoint.Z + n[2]);
          if (!isLiveAndUnqueued(q)) continue;
          if (engine::Random::value() <= chance) {
            // Each step loses the drop-off but stays at or above the minimum: from 0.6 with a
            // drop-off of 0.25 and a minimum of 0.1, the chain runs 0.6, 0.35, 0.1, 0.1. The
            // part's multiplier scales the roll only and is not carried on.
            _voxelsToSetOnFire.push_back(createNewVoxelBeingDestroyed(
                q, &d, std::max(d.MinSpreadProbability, source.ProbabilityOfSpread - d.SpreadProbabilityDropOff)));
          } else {
            tryBurnColorAt(frame, q, 0, 0, 0, -1.0f);
            for (const auto& m : kBurn) tryBurnColorAt(frame, q, m[0], m[1], m[2], -1.0f);
          }
        }
        const int index = frame.GetArrayIndex(pointOf(source));
        if (toParent && engine::Random::value() < chance) {
          const int parentIndex = ParentConnection->ParentIndexOfChild(index);
          if (parentIndex >= 0) trySpreadInto(*parent, parentIndex, source);
        }
        for (const auto& c : _childConnections) {
          if (c->HasBeenSevered() || c->ChildBodyPart == nullptr ||
              !(c->ChildBodyPart->_timeToStopBeingImmuneToFireSpread < now))
            continue;
          if (engine::Random::value() < chance) {
            const int childIndex = c->ChildIndexOfParent(index);
            if (childIndex >= 0) trySpreadInto(*c->ChildBodyPart, childIndex, source);
          }
        }
        // Each record spreads once, whether or not anything caught. It is fetched by index again,
        // so this does not depend on r staying valid through the calls into other parts.
        _voxelsToDestroy.at(i).TimeToSpreadFire = -1.0f;
      }
    }
    // Hide what is due; removal swaps records, so walk from the back.
    for (int i = _voxelsToDestroy.size() - 1; i >= 0; --i) {
      const VoxelBeingDestroyed& r = _voxelsToDestroy.at(i);
      if (now >= r.TimeToDestroy) {
        const CubrixPoint p = pointOf(r);
        HideVoxelAndSaveHidden(frame, p, owner);
        _voxelsToDestroy.Remove(_voxelsToDestroy.keyAt(i));
      }
    }
    if (!_voxelsToDestroy.empty() || !_voxelsToSetOnFire.empty()) disconnectPartsSetOnFire();
  }
  // Walking from the back lets erase leave the indices still to come unchanged. When several
  // batches are due, the one first in the list is applied last, so its colours win where they
  // overlap.
  for (int i = static_cast<int>(_recolorBatches.size()) - 1; i >= 0; --i) {
    if (_recolorBatches[static_cast<std::size_t>(i)].TimeToRecolor <= now) {
      applyRecolorBatch(_recolorBatches[static_cast<std::size_t>(i)]);
      _recolorBatches.erase(_recolorBatches.begin() + i);
    }
  }
  if (!_voxelsToDestroy.empty() || !_voxelsToSetOnFire.empty()) {
    if (_currentFrame != nullptr) {
      const Frame& f = *_currentFrame;
      _currentFrame->SetMinWaitBetweenChunkUpdates(AdaptivePerformanceManager::GetMinWaitBetweenChunkUpdatesWhileOnFire(
          f.XSize * f.YSize * f.ZSize, GetOwner()));
    }
  } else {
    TryFadeFireClip();
    if (_currentFrame != nullptr) _currentFrame->SetMinWaitBetweenChunkUpdates(-1.0f);
  }
  refreshMaterial(GetOwner());
}

void MechBodyPart::HideVoxelAndSaveHidden(Frame& frame, const CubrixPoint& point, Character* owner) {
  HideVoxel(frame, point);
  SaveVoxelHiddenIfMainPlayer(point, owner);
}

bool MechBodyPart::BelongsToMainPlayer(const Character* owner) { return owner != nullptr && owner->IsMainPlayer(); }

void MechBodyPart::SaveVoxelHiddenIfMainPlayer(const CubrixPoint& point, Character* owner) {
  if (!BelongsToMainPlayer(owner)) return;
  if (DamageSerializationManager* manager = DamageSerializationManager::Instance())
    manager->AddDamagePointToPlayerData(GetOwner(), _bodyPartID, point);
}

void MechBodyPart::SaveChildPartDetachedIfMainPlayer(const MechBodyPartID& id, Character* owner) {
  if (!BelongsToMainPlayer(owner) || id == _bodyPartID) return;
  if (DamageSerializationManager* manager = DamageSerializationManager::Instance())
    manager->AddPartDetachment(GetOwner(), id);
}

void MechBodyPart::applyRecolorBatch(const VoxelsToRecolorBatch& batch) {
  if (_currentFrame == nullptr) return;
  const std::size_t n = std::min(batch.Colors.size(), batch.ArrayPositions.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = _currentFrame->GetVoxelAtArrayPosition(batch.ArrayPositions[i]);
    // The write below sets the state to Active, so without this test recolouring would bring cut
    // voxels back.
    if (!IsLive(v)) continue;
    _currentFrame->SetVoxelAtArrayPosition(batch.ArrayPositions[i],
                                           Voxel(VoxelState::Active, v->Value, engine::Color32(batch.Colors[i])));
  }
}

void MechBodyPart::ApplyAllRecolorBatches() {
  for (int i = static_cast<int>(_recolorBatches.size()) - 1; i >= 0; --i)
    applyRecolorBatch(_recolorBatches[static_cast<std::size_t>(i)]);
  _recolorBatches.clear();
}
