/*
 * Pieces register themselves here, and most other work is a pass over that register, filtered by
 * each piece's state. The frame update drives timers kept as absolute times; the one-shot ones use
 * -1 for "not armed". A collection runs from a scheduled time through opening the shute and
 * spawning robots, and a robot counter brought back to zero closes it again. Robots ask for
 * positions, which come from the register, or on a multiplayer server from the clients' reports:
 * the server sends a request, each client answers, and the answer is stored per connection.
 */
#include "arena/GarbageManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/controllers/AIGarbageRobotEscapeController.h"
#include "ai/enemies/EnemyFactory.h"
#include "arena/ConveyorBelt.h"
#include "arena/GarbageForceField.h"
#include "arena/GarbageShute.h"
#include "arena/PlayerCameraManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/ShuffleUtils.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Rigidbody.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "net/schema/events/ClientGarbageInfoEvent.h"
#include "net/schema/events/ServerRequestsGarbageInfoEvent.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;
using engine::net::Network;

namespace {

float now() { return engine::Time::time(); }

bool isMultiplayerServer() { return Network::IsServer() && !Network::IsSinglePlayer(); }

// The least y at which a ready piece is still offered to garbage robots.
constexpr float kLowestOfferedGarbageY = -100.0f;

}  // namespace

void GarbageManager::Awake() {
  Singleton<GarbageManager>::Awake();
  // Both one-shot timers start disarmed, while the first out-of-sight pass waits five seconds.
  _timeToStartGarbageCollection = -1.0f;
  _garbageTargets.clear();
  _garbagePositionsOnClients.clear();
  _timeToRefreshClientGarbagePositions = -1.0f;
  _timeToTryToRemoveGarbageOutOfSight = now() + 5.0f;
}

void GarbageManager::Start() {
  // The flag records that the listener was really added, so OnDestroy removes it only in that
  // case. Removal has to bind the same object and method as here to find the entry.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<engine::net::NetConnection*>(GlobalEvents::PlayerJoinedMultiplayerMatch,
                                                          engine::Delegate<void(engine::net::NetConnection*)>::Bind(
                                                              this, &GarbageManager::onPlayerJoinedMultiplayerMatch));
    _hasAddedEventListeners = true;
  }
}

void GarbageManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<engine::net::NetConnection*>(
        GlobalEvents::PlayerJoinedMultiplayerMatch, engine::Delegate<void(engine::net::NetConnection*)>::Bind(
                                                        this, &GarbageManager::onPlayerJoinedMultiplayerMatch));
  _hasAddedEventListeners = false;
}

// ---- the register ---------------------------------------------------------------------------

void GarbageManager::OnGarbageCreated(GarbageTarget* target) {
  // There is no check for duplicates: a piece must register once, because OnGarbageDestroyed
  // erases only the first matching entry.
  if (target != nullptr) _garbageTargets.emplace_back(target);
}

void GarbageManager::OnGarbageDestroyed(GarbageTarget* target) {
  const auto found = std::find_if(_garbageTargets.begin(), _garbageTargets.end(),
                                  [target](const engine::Ref<GarbageTarget>& t) { return t.get() == target; });
  // Erasing keeps the remaining pieces in order of registration, which
  // DestroyAllGarbageExceedingCount relies on to take the oldest first. The event goes out
  // afterwards, so listeners already see the register without this piece, and it is sent even if
  // the piece was not listed.
  if (found != _garbageTargets.end()) _garbageTargets.erase(found);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<GarbageTarget*>(GlobalEvents::GarbageDestroyedOrDeactivated, target);
}

// Each new piece restarts the wait, so a burst is handled in one pass: pieces ready at 10.0 and
// 11.5 lead to a single pass just after 13.5.
void GarbageManager::OnGarbageBecameReadyToCollect() { _timeToTryAutoRemovingGarbage = now() + 2.0f; }

// Restarted in the same way, so several pick-ups within half a second cost the clients one
// request.
void GarbageManager::OnGarbageRobotPickedUpOrDroppedGarbage() { _timeToRefreshClientGarbagePositions = now() + 0.5f; }

// ---- the frame update -------------------------------------------------------------------------

void GarbageManager::Update() {
  // Nothing below runs without a live session, so due timers simply wait and fire on the first
  // connected frame.
  if (!Network::IsRunning() || !Network::IsConnected()) return;
  const float t = now();
  if (_timeToTryAutoRemovingGarbage > 0.0f && t > _timeToTryAutoRemovingGarbage) {
    tryAutoRemoveOldGarbage();
    _timeToTryAutoRemovingGarbage = -1.0f;
  }
  // The two repeating passes run on clients as well as on the server, each peer clearing its own
  // register.
  if (t > _timeToTryToRemoveGarbageOutOfSight) {
    destroyGarbageOutOfSight();
    _timeToTryToRemoveGarbageOutOfSight = t + 2.0f;
  }
  if (t > _timeToAutoRemoveGarbageThatHasFallenOffMap) {
    destroyGarbageThatHasFallenOffMap();
    _timeToAutoRemoveGarbageThatHasFallenOffMap = t + 5.0f;
  }
  // Only the server opens the shute and spawns robots from here. The timer is disarmed afterwards,
  // so one schedule gives one collection.
  if (Network::IsServer() && _timeToStartGarbageCollection > 0.0f && t > _timeToStartGarbageCollection) {
    OpenGarbageShute();
    spawnGarbageRobots();
    _timeToStartGarbageCollection = -1.0f;
  }
  // A refresh armed by spawnGarbageRobots above is not sent in the same frame, since t was read
  // before it and the comparison is strict.
  if (isMultiplayerServer() && _timeToRefreshClientGarbagePositions > 0.0f &&
      t > _timeToRefreshClientGarbagePositions) {
    if (ServerRequestsGarbageInfoEvent* request =
            ServerRequestsGarbageInfoEvent::Create(engine::net::GlobalTargets::AllClients))
      request->Send();
    _timeToRefreshClientGarbagePositions = -1.0f;
  }
}

void GarbageManager::tryAutoRemoveOldGarbage() {
  const SettingsManager* settings = SettingsManager::Instance();
  const GarbageSettings setting =
      settings != nullptr ? settings->GetGarbageSettings() : GarbageSettings::KeepAllGarbage;
  // With no settings manager the choice falls back to keeping everything, so nothing is deleted by
  // default.
  if (setting == GarbageSettings::KeepAllGarbage) return;
  const int keep = setting == GarbageSettings::RemoveAllGarbage ? 0 : RemoveSomeGarbageMaxGarbage;
  _scratch.clear();
  for (GarbageTarget* target : _garbageTargets)
    if (target != nullptr && target->State == GarbageState::ReadyToCollect) _scratch.push_back(target);
  // With 45 ready pieces and a limit of 40 the surplus is 5, and the five that became ready first
  // are removed. Under RemoveAllGarbage the limit is 0 and every ready piece goes; pieces in other
  // states are not counted.
  const int surplus = static_cast<int>(_scratch.size()) - keep;
  if (surplus <= 0) return;
  // Pieces with equal ready times keep their register order, so ties fall to the one registered
  // first.
  std::stable_sort(_scratch.begin(), _scratch.end(), [](const GarbageTarget* a, const GarbageTarget* b) {
    return GarbageTarget::CompareByReadyToCollectTime(*a, *b) < 0;
  });
  _scratch.resize(static_cast<std::size_t>(surplus));
  // The loop runs over its own copy because destroying a piece may change the register, and a
  // further pass would refill _scratch.
  const std::vector<GarbageTarget*> oldest = _scratch;
  for (GarbageTarget* target : oldest) target->DestroyInstance();
}

void GarbageManager::destroyGarbageOutOfSight() {
  const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
  const engine::Camera* camera = cameras != nullptr ? cameras->GetMainCamera() : engine::Camera::main();
  _scratch.clear();
  for (GarbageTarget* target : _garbageTargets) {
    if (target == nullptr || target->State != GarbageState::DestroyWhenOutOfSight) continue;
    // A piece is kept while its position lies in front of the camera and inside the 0 to 1
    // viewport. A view of (0.5, 1.2, 8) is above the top edge, so that piece goes. Only the
    // position is tested, not the piece's extent. With no camera nothing can be seen, and every
    // marked piece goes.
    if (camera != nullptr) {
      const Vector3 view = camera->WorldToViewportPoint(target->transform()->position());
      if (view.z >= 0.0f && view.x >= 0.0f && view.x <= 1.0f && view.y >= 0.0f && view.y <= 1.0f) continue;
    }
    _scratch.push_back(target);
  }
  const std::vector<GarbageTarget*> gone = _scratch;
  for (GarbageTarget* target : gone) target->DestroyInstance();
}

// The limit here is far below kLowestOfferedGarbageY: a piece at y = -500 is no longer offered to
// robots but stays registered until it drops past -2000.
void GarbageManager::destroyGarbageThatHasFallenOffMap() {
  _scratch.clear();
  for (GarbageTarget* target : _garbageTargets)
    if (target != nullptr && target->State == GarbageState::ReadyToCollect &&
        target->transform()->position().y < -2000.0f)
      _scratch.push_back(target);
  const std::vector<GarbageTarget*> gone = _scratch;
  for (GarbageTarget* target : gone) target->DestroyInstance();
}

// ---- collection and the shute -------------------------------------------------------------------

void GarbageManager::ScheduleGarbageCollection() {
  // Calling this again moves the start, and ResetGarbageDoors cancels it.
  _timeToStartGarbageCollection = now() + EndLevelWaitBeforeCollecting;
}

// The collection begins in a later Update, not inside this call, and a pending schedule is
// replaced.
void GarbageManager::StartGarbageCollection() { _timeToStartGarbageCollection = now(); }

void GarbageManager::OpenGarbageShute() {
  if (GarbageShute* shute = Shute.get()) shute->OpenShute();
  // The field stays off once DisableGarbageForcefield has taken it down. The leading :: is needed
  // because the member GarbageForceField hides the class of the same name.
  if (!_closingDoorsDisabled)
    if (::GarbageForceField* field = GarbageForceField.get()) field->SetRepulsionEnabled(true);
  // Pieces waiting to leave the camera's view are removed now even if still visible. They are
  // gathered first, so that destroying them cannot disturb the walk over the register.
  std::vector<GarbageTarget*> gone;
  for (GarbageTarget* target : _garbageTargets)
    if (target != nullptr &&
        (target->State == GarbageState::DestroyOnCollectStart || target->State == GarbageState::DestroyWhenOutOfSight))
      gone.push_back(target);
  for (GarbageTarget* target : gone) target->DestroyInstance();
}

void GarbageManager::CloseGarbageShute() {
  // The field keeps repelling until the door has finished closing, as the shute calls back only
  // then. Without a shute the callback runs at once, or the field would stay on.
  if (GarbageShute* shute = Shute.get())
    shute->CloseShute(engine::Delegate<void()>::Bind(this, &GarbageManager::onShuteClosed));
  else
    onShuteClosed();
}

void GarbageManager::onShuteClosed() {
  if (::GarbageForceField* field = GarbageForceField.get()) field->SetRepulsionEnabled(false);
}

void GarbageManager::onGarbageRobotGone() {
  // Arrivals and deaths both end here, so each robot must be reported exactly once. With three
  // robots, two returning and one killed bring the count to 0 and close the shute.
  --_numGarbageRobots;
  if (_numGarbageRobots <= 0 && !_closingDoorsDisabled) CloseGarbageShute();
}

void GarbageManager::ResetGarbageDoors() {
  // This may itself run a close callback that is still pending, which switches the repulsion off;
  // ResetForcefield then sets the field's full starting state.
  if (GarbageShute* shute = Shute.get()) shute->ResetDoorsToClosed();
  _timeToStartGarbageCollection = -1.0f;
  if (::GarbageForceField* field = GarbageForceField.get()) field->ResetForcefield();
  _closingDoorsDisabled = false;
}

void GarbageManager::DisableGarbageForcefield() {
  // The flag also keeps the shute open after the last robot has gone. It holds until
  // ResetGarbageDoors clears it.
  _closingDoorsDisabled = true;
  if (::GarbageForceField* field = GarbageForceField.get()) field->DisableForcefieldWithAnimation();
}

void GarbageManager::SetGarbageConveyorBeltSpeedMultiplier(float multiplier) {
  for (const engine::Ref<ConveyorBelt>& listed : GarbageConveyorBelts)
    if (ConveyorBelt* belt = listed.get()) belt->SetSpeedMultiplier(multiplier);
}

void GarbageManager::spawnGarbageRobots() {
  // Old reports are dropped so that HasServerCollectedGarbageInfoFromAllClients becomes true only
  // on answers received for this collection.
  _garbagePositionsOnClients.clear();
  _numGarbageRobots = 0;
  std::vector<engine::Transform*> locations;
  // Lost references are filtered out here, but GetGarbageRobotCount counts them as places. With
  // four listed and one lost, the count may be 4 while only three robots can come out.
  for (const engine::Ref<engine::Transform>& location : GarbageRobotSpawnLocations)
    if (location) locations.push_back(location.get());
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const int spawnedEnemies = tracker != nullptr ? tracker->GetEnemiesSpawnedCount() : 0;
  // With the default bounds of 2 and 6, one spawned enemy gives 2 robots and nine give 6, or 4 if
  // only four places are listed.
  const int count = GetGarbageRobotCount(spawnedEnemies);
  const LevelManager* levels = LevelManager::Instance();
  const bool escape = levels != nullptr && levels->LastSpawnedLevelHasTag(LevelTags::GarbageBotEscape);
  EnemyFactory* factory = EnemyFactory::Instance();
  // Each location serves one robot; with none left the squad is complete.
  for (int i = 0; i < count && !locations.empty(); ++i) {
    const int pick = engine::Random::Range(0, static_cast<int>(locations.size()));
    const engine::Transform* location = locations[static_cast<std::size_t>(pick)];
    // Taking the location out of the list keeps two robots from appearing in the same place, and
    // it is used up even if the spawn then fails.
    locations.erase(locations.begin() + pick);
    if (factory == nullptr) continue;
    engine::Transform* robot = factory->SpawnEnemy(
        escape ? EnemyType::EscapeGarbageRobot : EnemyType::HappyGarbageRobot, location->position(), Vector3::zero());
    if (robot == nullptr) continue;
    if (escape) assignEscapeTarget(*robot, i == 0);
    ++_numGarbageRobots;
  }
  // No robot came out: nobody would come back to close the shute.
  if (_numGarbageRobots <= 0 && !_closingDoorsDisabled) CloseGarbageShute();
  _timeToRefreshClientGarbagePositions = now();
}

// The escape robots chase the player's robot, each with an offset of its own.
void GarbageManager::assignEscapeTarget(engine::Transform& robot, bool isPrimaryPlayerChaser) {
  auto* escape = robot.gameObject()->GetComponent<AIGarbageRobotEscapeController>();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  // A robot without the escape controller, or with no player to chase, is left without a target
  // but still counts towards the squad.
  if (escape == nullptr || player == nullptr) return;
  // Asked of the object itself: the look-up cache would keep its first
  // answer (none) and every robot would add a garbage component of its own.
  GarbageTarget* target = player->GetComponent<GarbageTarget>();
  if (target == nullptr) target = player->gameObject()->AddComponent<GarbageTarget>();
  const float x = engine::Random::Range(-9.0f, 9.0f);
  const float y = engine::Random::Range(-0.5f, 2.0f);
  const float z = engine::Random::Range(-9.0f, 9.0f);
  escape->AssignTarget(target, isPrimaryPlayerChaser, Vector3(x, y, z));
}

// ---- what garbage robots ask ------------------------------------------------------------------

engine::Transform* GarbageManager::GetFlyBackTarget() const {
  // Null is also possible with a filled list, when the chosen reference is lost, so callers must
  // check.
  if (GarbageRobotSpawnLocations.empty()) return nullptr;
  return GarbageRobotSpawnLocations[static_cast<std::size_t>(
                                        engine::Random::Range(0, static_cast<int>(GarbageRobotSpawnLocations.size())))]
      .get();
}

// Nothing is reserved: two robots may be given the same position, and the piece may have moved by
// the time one arrives.
std::optional<Vector3> GarbageManager::GetNextAvailableGarbageTarget() const {
  const std::vector<Vector3> positions = GetAllValidGarbageBotPositions();
  if (positions.empty()) return std::nullopt;
  return positions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(positions.size())))];
}

std::vector<Vector3> GarbageManager::GetAllValidGarbageBotPositions() const {
  std::vector<Vector3> positions;
  // A multiplayer server offers only what clients reported, not its own register. A piece reported
  // by three clients appears three times, which makes it likelier to be picked.
  if (isMultiplayerServer()) {
    for (const auto& [client, points] : _garbagePositionsOnClients)
      positions.insert(positions.end(), points.begin(), points.end());
    return positions;
  }
  for (const GarbageTarget* target : _garbageTargets) {
    if (target == nullptr || target->State != GarbageState::ReadyToCollect) continue;
    const Vector3 at = target->transform()->position();
    if (at.y > kLowestOfferedGarbageY) positions.push_back(at);
  }
  return positions;
}

engine::Transform* GarbageManager::GetTargetGarbageDropTransform() {
  if (GarbageDropPoints.empty()) return nullptr;
  // The index moves on before it is read, so with three points the order is 1, 2, 0, 1. One robot
  // after another thus gets a different point.
  ++_garbageDropIndex;
  if (_garbageDropIndex >= static_cast<int>(GarbageDropPoints.size())) _garbageDropIndex = 0;
  return GarbageDropPoints[static_cast<std::size_t>(_garbageDropIndex)].get();
}

float GarbageManager::GetMinXToEnagageObstacleAvoidance() const {
  const GarbageShute* shute = Shute.get();
  const TwoPositionMover* door = shute != nullptr ? shute->DoorMover.get() : nullptr;
  const engine::Transform* end = door != nullptr ? door->EndPosIndicator.get() : nullptr;
  // If any link to the door's end is absent the end counts as x = 0, giving 5; a door ending at x
  // = 12 gives 17.
  return (end != nullptr ? end->position().x : 0.0f) + 5.0f;
}

bool GarbageManager::HasServerCollectedGarbageInfoFromAllClients() const {
  if (Network::IsSinglePlayer()) return true;
  // Reports are stored one per connection, so a client that answers twice counts once, and an
  // empty report counts too.
  return static_cast<int>(_garbagePositionsOnClients.size()) >= MultiplayerPlayerInfoManager::GetPlayerCount();
}

std::vector<GarbageTarget*> GarbageManager::GetUnclaimedGarbageAround(const Vector3& point, float radius) const {
  std::vector<GarbageTarget*> around;
  for (GarbageTarget* target : _garbageTargets) {
    if (target == nullptr) continue;
    // Pieces due to vanish out of sight still count here, so shockwaves throw them as well. The
    // radius is inclusive.
    if (target->State != GarbageState::ReadyToCollect && target->State != GarbageState::DestroyWhenOutOfSight) continue;
    if (Vector3::Distance(target->transform()->position(), point) <= radius) around.push_back(target);
  }
  return around;
}

std::vector<GarbageTarget*> GarbageManager::GetAllGarbageReadyForCollection() const {
  std::vector<GarbageTarget*> all;
  for (GarbageTarget* target : _garbageTargets)
    if (target != nullptr && target->State != GarbageState::NotGarbage) all.push_back(target);
  return all;
}

// ---- removal and moving -------------------------------------------------------------------------

void GarbageManager::DestroyAllGarbage() {
  // The list is complete before the first removal, and the event is sent even when there was
  // nothing to destroy.
  const std::vector<GarbageTarget*> all = GetAllGarbageReadyForCollection();
  for (GarbageTarget* target : all) target->DestroyInstance();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::AllGarbageDestroyed);
}

void GarbageManager::DestroyAllGarbageExceedingCount(int garbageCountToKeepAround) {
  std::vector<GarbageTarget*> copy;
  for (GarbageTarget* target : _garbageTargets) copy.push_back(target);
  const int n = static_cast<int>(copy.size());
  if (n < 1) return;
  // Only garbage goes, so only garbage counts: the register also lists living
  // robots' bodies, which would otherwise make the oldest garbage go too early.
  int garbage = 0;
  for (const GarbageTarget* target : copy)
    if (target != nullptr && target->State != GarbageState::NotGarbage) ++garbage;
  // With five pieces of garbage, two living robots and three to keep, this is 2, and the two
  // earliest registered pieces go. A count at or above the garbage present removes nothing.
  int toDestroy = garbage - garbageCountToKeepAround;
  for (GarbageTarget* target : copy) {
    if (toDestroy <= 0) break;
    if (target == nullptr || target->State == GarbageState::NotGarbage) continue;
    target->DestroyInstance();
    --toDestroy;
  }
}

void GarbageManager::MoveUnclaimedGarbageToGarbageRoom() {
  std::vector<GarbageTarget*> shuffled;
  for (GarbageTarget* target : _garbageTargets)
    if (target != nullptr) shuffled.push_back(target);
  if (shuffled.empty()) return;
  // The shuffle makes it random which pieces are dropped when there are too many.
  ShuffleUtils::ShuffleList(shuffled);
  // Indexes below the limit are dropped. With 50 pieces and room for 30 it is 20. An interesting
  // piece at index 5 is spared and raises it to 21, so index 20 goes instead and 30 still remain.
  int limit = std::max(0, static_cast<int>(shuffled.size()) - MaxAmountOfGarbageToAutoMoveToGarbageRoom);
  engine::Transform* room =
      GarbageWorldRoot::Instance() != nullptr ? GarbageWorldRoot::Instance()->transform() : nullptr;
  for (int i = 0; i < static_cast<int>(shuffled.size()); ++i) {
    GarbageTarget* target = shuffled[static_cast<std::size_t>(i)];
    if (target->State != GarbageState::ReadyToCollect) continue;
    if (i < limit) {
      if (!target->IsInterestingGarbage) {
        target->DestroyInstance();
        continue;
      }
      ++limit;
    }
    target->transform()->SetParent(room, true);
    if (!DoorClosedDropPoints.empty()) {
      // Pieces are dealt over the drop points in turn: with three points, index 7 goes to point 1.
      const engine::Transform* drop =
          DoorClosedDropPoints[static_cast<std::size_t>(i) % DoorClosedDropPoints.size()].get();
      if (drop != nullptr) target->transform()->SetPosition(drop->position());
    }
    target->SetCarrier(nullptr);
  }
}

void GarbageManager::UnparentTransformAndMakeIntoGarbage(engine::Transform* transform) {
  if (transform == nullptr) return;
  transform->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  engine::GameObject* object = transform->gameObject();
  // An existing body or garbage component is reused, so calling this on something that is already
  // garbage adds no second one. Kinematic is switched off and gravity on so that the object falls.
  engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = object->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  GarbageTarget* target = object->GetComponent<GarbageTarget>();
  if (target == nullptr) target = object->AddComponent<GarbageTarget>();
  target->MarkReadyToCollect();
}

void GarbageManager::SendGarbageFlyingAround(const Vector3& shockwavePosition, float garbagePushRange,
                                             float flyVelocity) {
  for (GarbageTarget* target : GetUnclaimedGarbageAround(shockwavePosition, garbagePushRange)) {
    Vector3 offset = target->transform()->position() - shockwavePosition;
    // The lift is added before the length is taken, so it weakens the push as well as tilting it
    // upwards. With range 10 and velocity 20, a piece 3 to the side has offset (3, 4, 0), length 5
    // and factor 0.5, and flies at (6, 8, 0).
    offset.y += flyVelocity / 5.0f;
    const float length = offset.magnitude();
    // The lift can make the length exceed the range, and the clamp then gives zero instead of a
    // pull towards the centre.
    const float factor = garbagePushRange > 0.0f ? std::max(0.0f, 1.0f - length / garbagePushRange) : 0.0f;
    const Vector3 direction = length <= 1e-5f ? Vector3::zero() : offset / length;
    if (engine::Rigidbody* body = target->GetComponent<engine::Rigidbody>())
      body->SetVelocity(direction * factor * flyVelocity);
  }
}

// ---- multiplayer --------------------------------------------------------------------------------

std::shared_ptr<Vector3ListToken> GarbageManager::MakeGarbageInfo(const std::vector<Vector3>& validGarbage) {
  // The same cap is checked by ProcessClientGarbageInfoEvent, which rejects a longer list whole
  // instead of trimming it.
  const std::size_t count = std::min(validGarbage.size(), kMaxReportedGarbage);
  return std::make_shared<Vector3ListToken>(
      std::vector<Vector3>(validGarbage.begin(), validGarbage.begin() + static_cast<std::ptrdiff_t>(count)));
}

void GarbageManager::ProcessServerRequestsGarbageInfoEvent(const ServerRequestsGarbageInfoEvent& request) {
  // Only the server asks.
  const engine::net::NetSession* session = Network::session();
  if (session == nullptr || !session->IsClient() || request.raisedBy() == nullptr ||
      request.raisedBy() != session->server())
    return;
  if (ClientGarbageInfoEvent* report = ClientGarbageInfoEvent::Create(engine::net::GlobalTargets::OnlyServer)) {
    // An empty list is sent too, since the server waits for an answer from each client.
    report->SetProperties(MakeGarbageInfo(GetAllValidGarbageBotPositions()));
    report->Send();
  }
}

bool GarbageManager::ProcessClientGarbageInfoEvent(const ClientGarbageInfoEvent& report) {
  if (!isMultiplayerServer()) return false;
  const engine::net::NetConnection* sender = report.raisedBy();
  const IPlayerInfoState* player = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(sender);
  if (sender == nullptr || player == nullptr || player->IsDisconnected()) return false;
  const auto* points = dynamic_cast<const Vector3ListToken*>(report.GarbageLocations());
  // One bad point rejects the whole report, and the client's previous one stays. The height test
  // mirrors GetAllValidGarbageBotPositions: y = -100 exactly is neither offered nor accepted.
  if (points == nullptr || points->VectorList.size() > kMaxReportedGarbage) return false;
  for (const Vector3& p : points->VectorList)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || p.y <= kLowestOfferedGarbageY)
      return false;
  // A new report replaces the sender's last one, so positions do not pile up.
  _garbagePositionsOnClients[std::to_string(sender->connectionId())] = points->VectorList;
  return true;
}

void GarbageManager::onPlayerJoinedMultiplayerMatch(engine::net::NetConnection* connection) {
  if (!isMultiplayerServer() || connection == nullptr) return;
  const GarbageShute* shute = Shute.get();
  // A player who joins during a collection missed the request sent to all, so it is asked
  // directly. With the shute shut, the next collection asks everyone.
  if (shute == nullptr || !shute->IsOpen()) return;
  if (ServerRequestsGarbageInfoEvent* request = ServerRequestsGarbageInfoEvent::Create(connection)) request->Send();
}
