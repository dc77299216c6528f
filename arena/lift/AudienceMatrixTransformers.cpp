// The seats of a placement line and the spectators' transformers.
#include <cmath>
#include <vector>

#include "ai/controllers/AISwordsmanController.h"
#include "arena/lift/AudienceMatrixTransformer.h"
#include "arena/lift/AudiencePlacementLine.h"
#include "arena/lift/AudienceRandom.h"
#include "core/WorldQueries.h"
#include "core/util/NumberUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Repeat first brings the difference into 0 up to 360, then anything over 180 is folded to the
// negative side, so the turn is the shorter way round. From 350 to 10 gives 20, and from 10 to 350
// gives 340, folded to -20.
float wrapDelta(float from, float to) {
  const float delta = engine::Mathf::Repeat(to - from, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

}  // namespace

void AudiencePlacementLine::AppendSeats(float spacing, std::vector<Vector3>& seats) const {
  const engine::Transform* start = StartPos.get();
  const engine::Transform* end = EndPos.get();
  // Written as a negated test so that a NaN spacing is turned away along with zero and negative
  // ones, before the division below.
  if (start == nullptr || end == nullptr || !(spacing > 0.0f)) return;
  const Vector3 from = start->position();
  const Vector3 span = end->position() - from;
  const float length = span.magnitude();
  const int count = static_cast<int>(std::floor(length / spacing));
  if (count < 0) return;
  const Vector3 direction = length <= 0.00001f ? Vector3::zero() : span / length;
  const float step = count > 0 ? length / static_cast<float>(count) : 0.0f;
  for (int i = 0; i <= count; ++i) seats.push_back(from + direction * (step * static_cast<float>(i)));
}

// ---- animation --------------------------------------------------------------------------------------

void AnimationAudienceMatrixTransformer::Start() {
  if (engine::Animator* animator = Animator.get())
    animator->Play(AnimationToPlay, 0, StartAtRandomPosition ? AudienceRandom::Range(0.0f, 1.0f) : 0.0f);
}

// The robot's index and seat are ignored: whoever asks within a frame gets this object's own local
// pose, so moving the object by hand also shifts the robots.
Vector3 AnimationAudienceMatrixTransformer::GetPositionOffset(int, const Matrix4x4&) {
  return transform()->localPosition();
}

Quaternion AnimationAudienceMatrixTransformer::GetRotationOffset(int, const Matrix4x4&) {
  return transform()->localRotation();
}

// ---- looking at a point ----------------------------------------------------------------------------

Quaternion LookAtPointAudienceTransformMatrix::GetRotationOffset(int, const Matrix4x4& startMatrix) {
  if (!_hasPointToLookAt) return Quaternion::identity();
  const Vector3 toPoint = _pointToLookAt - startMatrix.GetPosition();
  // The robot's x axis is its front, hence the added 90 degrees, and leaning towards the point is
  // a turn about z.
  const float yaw = WorldQueries::GetRotationYFromDirection(toPoint) + 90.0f;
  // Brought into -180 to 180 before the clamp: a pitch of 350 has to count as -10, since clamped
  // as it stands it would become a full lean of 20 the other way.
  float pitch = NumberUtils::ClampMinus180To180(WorldQueries::GetRotationXFromDirection(toPoint));
  pitch = engine::Mathf::Clamp(pitch, -MaxLeanAngle, MaxLeanAngle);
  const Vector3 seat = startMatrix.rotation().eulerAngles();
  // The result is relative to the seat, so the seat's own yaw and lean are taken off. Only the
  // lean is limited; the yaw may turn the robot right round.
  return Quaternion::Euler(0.0f, wrapDelta(seat.y, yaw), wrapDelta(seat.z, pitch));
}

// The setters count a changed point themselves, while the public fields are compared here on each
// read, which is why the counters are mutable. The count starts at 1 and only goes up, so it stays
// clear of kChangesEveryFrame.
std::uint64_t LookAtPointAudienceTransformMatrix::OffsetsRevision() const {
  if (MaxLeanAngle != _revisionLean || IsOffsetSameForEveryRobot != _revisionShared) {
    _revisionLean = MaxLeanAngle;
    _revisionShared = IsOffsetSameForEveryRobot;
    ++_revision;
  }
  return _revision;
}

void LookAtPlayerAudienceMatrixTransformer::Update() {
  const float now = engine::Time::time();
  // Between refreshes the point stands still, and with it the revision, so a row can keep its
  // matrices. A player's move or death therefore shows up to WaitBetweenPointRefreshes late.
  if (now <= _timeOfNextRefresh) return;
  _timeOfNextRefresh = now + WaitBetweenPointRefreshes;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player != nullptr && player->IsAlive())
    SetPointToLookAt(player->transform()->position());
  else
    ClearPointToLookAt();
}

void LookAtRandomRobotAudienceMatrixTransformer::Update() {
  // The choice is kept until the followed robot dies or is gone. Its position is passed on every
  // frame, but one that stands still leaves the revision alone.
  if (const Character* followed = _followingCharacter.get(); followed != nullptr && followed->IsAlive()) {
    SetPointToLookAt(followed->transform()->position());
    return;
  }
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) {
    ClearPointToLookAt();
    return;
  }
  // Gathered only while no robot is followed, not in a steady frame.
  std::vector<Character*> enemies;
  std::vector<Character*> approaching;
  for (const engine::Ref<Character>& listed : tracker->GetAllLivingCharacters()) {
    Character* robot = listed.get();
    if (robot == nullptr || !robot->IsAlive() || !CharacterTracker::IsEnemy(robot)) continue;
    enemies.push_back(robot);
    const auto* ai = robot->gameObject()->GetComponent<AISwordsmanController>();
    if (ai != nullptr && ai->AllowMovingTowardsPlayer) approaching.push_back(robot);
  }
  if (enemies.empty()) {
    ClearPointToLookAt();
    return;
  }
  const std::vector<Character*>& pool = approaching.empty() ? enemies : approaching;
  // Range leaves out its upper bound, so the index always fits the pool, which is not empty here.
  // The new robot's position is first used in the next Update.
  _followingCharacter = pool[static_cast<std::size_t>(AudienceRandom::Range(0, static_cast<int>(pool.size())))];
}

// ---- noise and the wave ----------------------------------------------------------------------------

Quaternion PerlinNoiseAudienceMatrixTransformer::GetRotationOffset(int botIndex, const Matrix4x4&) {
  // Robot indices far past any stand would lose the noise's fraction: those are worked out as asked.
  if (botIndex < 0 || botIndex >= (1 << 20)) return sway(botIndex);
  const float now = engine::Time::time();
  const std::array<float, 9> ranges{MinRotationX,        RotationSpanX,       MinRotationY,
                                    RotationSpanY,       MinRotationZ,        RotationSpanZ,
                                    RotationMultiplierX, RotationMultiplierY, RotationMultiplierZ};
  // A new time or any changed range starts a new stamp, which outdates all slots at once without
  // clearing them.
  if (_frame == 0 || now != _frameTime || ranges != _frameRanges) {
    // Stamp 0 means "never made". When the counter wraps round, old stamps could match again, so
    // they are wiped and counting restarts at 1.
    if (++_frame == 0) {
      _frameSwayMade.fill(0);
      _frame = 1;
    }
    _frameTime = now;
    _frameRanges = ranges;
  }
  // Robots 3 and 259 share slot 3; whichever asks first fills it for both.
  const std::size_t slot = static_cast<std::size_t>(botIndex % kLattice);
  if (_frameSwayMade[slot] != _frame) {
    _frameSway[slot] = sway(botIndex);
    _frameSwayMade[slot] = _frame;
  }
  return _frameSway[slot];
}

// The fractions added to the index give each axis its own line through the noise, so the three do
// not move together. With the default X range a noise value of 0.5 gives -5 + 10 * 0.5 = 0
// degrees.
Quaternion PerlinNoiseAudienceMatrixTransformer::sway(int botIndex) const {
  const float t = engine::Time::time();
  const float i = static_cast<float>(botIndex);
  return Quaternion::Euler(
      MinRotationX + RotationSpanX * engine::Mathf::PerlinNoise(t * RotationMultiplierX, i + 0.25f),
      MinRotationY + RotationSpanY * engine::Mathf::PerlinNoise(t * RotationMultiplierY, i + 0.5f),
      MinRotationZ + RotationSpanZ * engine::Mathf::PerlinNoise(t * RotationMultiplierZ, i));
}

void WaveAudienceMatrixTransformer::Update() {
  _timeElapsed += engine::Time::deltaTime();
  _currentWavePositionX = WaveStartPositionX + _timeElapsed * WaveTravelSpeed;
  // Only the clock is reset here, so the position past the end stands for this frame and the next
  // Update starts again near WaveStartPositionX. With the defaults a pass covers 120 units at 20 a
  // second, about 6 seconds.
  if (_currentWavePositionX > WaveEndPositionX) _timeElapsed = 0.0f;
}

Vector3 WaveAudienceMatrixTransformer::GetPositionOffset(int, const Matrix4x4& startMatrix) {
  const float x = startMatrix.GetPosition().x;
  // The position is the wave's lower x edge, and the wave covers WaveMaxWidth from there upwards.
  // The width test also keeps a zero width out of the division below.
  if (x < _currentWavePositionX || x > _currentWavePositionX + WaveMaxWidth || !(WaveMaxWidth > 0.0f))
    return Vector3::zero();
  // Runs from 0 to 1 across the wave. With width 8 and the edge at 0, a seat at x = 4 gets 0.5 and
  // rises the full height, while both edges get a rise of zero, so robots enter and leave without
  // a jump.
  const float along = (x - _currentWavePositionX) / WaveMaxWidth;
  return Vector3(0.0f, std::sin(along * engine::Mathf::PI) * WaveMaxHeight, 0.0f);
}
