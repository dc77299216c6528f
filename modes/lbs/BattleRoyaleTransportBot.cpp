/*
 * Flies one transport bot per connected player: it fetches the player's robot, or makes a new one,
 * carries it to a gathering point, and sets it down in the arena once fighting has started. The
 * server alone decides and moves, in SimulateOwnerStep, which picks one stage per step from the
 * target, the carried robot and the match progress. Other peers follow the networked state: the
 * pick-up flag and robot id lead to TryGrab or Release, and the win count to refreshBody. Drop-off
 * targets must be assigned before a loaded bot can leave for the arena.
 */
#include "modes/lbs/BattleRoyaleTransportBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "flow/CloneSpawner.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/MatchManagerParts.h"
#include "modes/lbs/BattleRoyaleSpawnTarget.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/text/LocalizationManager.h"

using engine::Vector3;
using engine::net::Network;

// --- Bodies by win count ---

const BattleRoyaleGarbageBotPerWin* BattleRoyaleGarbageBotCustomizationManager::GetGarbageBotInfo(int numWins) const {
  // The list must be sorted by ascending MinWins, because the search stops at the first row that
  // asks for too much. With rows for 0, 1 and 5 wins, a player with 3 gets the row for 1. Below
  // the lowest row the first one is used, and the warning is logged once per manager rather than
  // for each bot. The pointer leads into the list and is valid only while the list is unchanged.
  if (GarbageBotPerWinList.empty()) return nullptr;
  const BattleRoyaleGarbageBotPerWin* found = nullptr;
  for (const BattleRoyaleGarbageBotPerWin& row : GarbageBotPerWinList) {
    if (row.MinWins > numWins) break;
    found = &row;
  }
  if (found != nullptr) return found;
  if (!_hasWarnedOfMissingRow) {
    _hasWarnedOfMissingRow = true;
    engine::Debug::LogWarning("Transport bots: no body row covers {} wins; the first row is used", numWins);
  }
  return &GarbageBotPerWinList.front();
}

// The next row still to be earned, again relying on ascending order: with rows for 0, 1 and 5
// wins, 3 wins give the row for 5, and 5 wins give null.
const BattleRoyaleGarbageBotPerWin* BattleRoyaleGarbageBotCustomizationManager::GetUpcomingGarbageBotInfo(
    int numWins) const {
  for (const BattleRoyaleGarbageBotPerWin& row : GarbageBotPerWinList)
    if (row.MinWins > numWins) return &row;
  return nullptr;
}

// Null means there is no body to show, either because the list is empty or because the row's
// template is not valid. Otherwise the pointer belongs to the list.
const engine::Template* BattleRoyaleGarbageBotCustomizationManager::GetGarbageBotBodyTemplate(int numWins) const {
  const BattleRoyaleGarbageBotPerWin* row = GetGarbageBotInfo(numWins);
  return row != nullptr && row->GarbageBotBodyTemplate.valid() ? &row->GarbageBotBodyTemplate : nullptr;
}

bool BattleRoyaleGarbageBotCustomizationManager::HasPropeller(int numWins) const {
  const BattleRoyaleGarbageBotPerWin* row = GetGarbageBotInfo(numWins);
  return row != nullptr && row->HasPropeller;
}

const engine::Template& BattleRoyaleGarbageBotCustomizationManager::MakeTemplate() {
  static const engine::Template manager(
      "BattleRoyaleGarbageBotCustomizationManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* bodies = root.AddComponent<BattleRoyaleGarbageBotCustomizationManager>();
        // Rows of (MinWins, HasPropeller, body parts): each row's body is
        // "GarbageBotBody" followed by its MinWins, a hull with that many
        // plates (more wins, a grander bot).
        const std::vector<double> rows = v.GetNumbers("GarbageBotPerWinList");
        // Takes complete triples only, so leftover numbers at the end are ignored: 7 numbers make
        // 2 rows.
        for (std::size_t i = 0; i + 2 < rows.size(); i += 3) {
          BattleRoyaleGarbageBotPerWin row;
          row.MinWins = static_cast<int>(rows[i]);
          row.HasPropeller = rows[i + 1] != 0.0;
          const int plates = static_cast<int>(rows[i + 2]);
          // The plate count is captured by value because the builder runs later, when this loop's
          // variables are gone. Three plates sit at heights 0, 0.25 and 0.5.
          row.GarbageBotBodyTemplate = engine::Template(
              "GarbageBotBody" + std::to_string(row.MinWins), [plates](engine::GameObject& body, const auto&) {
                for (int p = 0; p < plates; ++p)
                  engine::GameObject::Create("Plate" + std::to_string(p), body.transform())
                      ->transform()
                      ->SetLocalPosition(Vector3(0.0f, 0.25f * static_cast<float>(p), 0.0f));
              });
          bodies->GarbageBotPerWinList.push_back(std::move(row));
        }
      });
  return manager;
}

// --- The bot ---

const engine::Template& BattleRoyaleTransportBot::MakeTemplate() {
  static const engine::Template bot(
      "BattleRoyaleTransportBot", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* b = root.AddComponent<BattleRoyaleTransportBot>();
        // The clamp is the point everything is measured from: the approach brings it to the
        // robot's head, and a carried robot hangs from it.
        b->GarbageHeadAttachPoint = engine::GameObject::Create("Clamp", root.transform())->transform();
        b->GarbageHeadAttachPoint->SetLocalPosition(v.GetVector3("ClampOffset", Vector3(0.0f, -1.0f, 0.0f)));
        b->BodyContainer = engine::GameObject::Create("Body", root.transform())->transform();
        b->Propeller = engine::GameObject::Create("Propeller", root.transform())->transform();
        b->PostDeliveryAscendSpeed = v.GetVector3("PostDeliveryAscendSpeed", b->PostDeliveryAscendSpeed);
        b->DestinationOffset = v.GetVector3("DestinationOffset", b->DestinationOffset);
        b->PickupPlayerMoveSpeed = v.GetFloat("PickupPlayerMoveSpeed", b->PickupPlayerMoveSpeed);
        b->MoveSpeedToCircle = v.GetFloat("MoveSpeedToCircle", b->MoveSpeedToCircle);
        b->WaitBeforeSpawningDeadPlayer = v.GetFloat("WaitBeforeSpawningDeadPlayer", b->WaitBeforeSpawningDeadPlayer);
        b->WaitBetweenRaycasts.Min = v.GetFloat("WaitBetweenRaycasts.Min", b->WaitBetweenRaycasts.Min);
        b->WaitBetweenRaycasts.Max = v.GetFloat("WaitBetweenRaycasts.Max", b->WaitBetweenRaycasts.Max);
        b->AllowedFallDistanceBeforeAutoPickup =
            v.GetFloat("AllowedFallDistanceBeforeAutoPickup", b->AllowedFallDistanceBeforeAutoPickup);
      });
  return bot;
}

// Repeated calls are harmless to the registry, as only the first one registers.
void BattleRoyaleTransportBot::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::BattleRoyaleTransportBot,
                                  BattleRoyaleTransportBotState_Meta::Instance().typeKey(), MakeTemplate());
}

// Makes a bot for each connection whose player has a record and has not disconnected. A living
// robot is fetched where it stands; a player without one gets a new robot after a wait.
void BattleRoyaleTransportBot::CreateBotsForPlayersServer(BattleRoyaleManager& manager) {
  engine::net::NetSession* session = Network::session();
  if (session == nullptr || !Network::IsServer()) return;
  const BattleRoyaleTransportBotLocation* location = engine::FindObjectOfType<BattleRoyaleTransportBotLocation>();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  int number = 0;
  for (engine::net::NetConnection* connection : session->connections()) {
    const IPlayerInfoState* record =
        connection != nullptr ? MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection) : nullptr;
    if (record == nullptr || record->IsDisconnected()) continue;
    auto* robot =
        tracker != nullptr
            ? dynamic_cast<FirstPersonMover*>(tracker->TryGetLivingCharacterWithPlayFabID(record->PlayFabID()))
            : nullptr;
    // The bot starts above the robot, or above the location object if there is no robot, and falls
    // back to 12 units up when the level has no location object.
    const Vector3 offset = location != nullptr ? location->SpawnOffsetFromTarget : Vector3(0.0f, 12.0f, 0.0f);
    const Vector3 at = (robot != nullptr ? robot->transform()->position()
                                         : (location != nullptr ? location->transform()->position() : Vector3())) +
                       offset;
    engine::net::NetEntity* entity = Network::Instantiate(NetTemplates::BattleRoyaleTransportBot, at);
    auto* bot = entity != nullptr && entity->gameObject() != nullptr
                    ? entity->gameObject()->GetComponent<BattleRoyaleTransportBot>()
                    : nullptr;
    if (bot == nullptr) {
      engine::Debug::LogError("BattleRoyaleTransportBot: the network template is not registered");
      return;
    }
    // The number grows only with bots really made, so skipped connections leave no gaps among the
    // gathering points.
    const Vector3 gathering = location != nullptr ? location->GetGatheringPoint(number) : at;
    ++number;
    bot->SetNumWins(record->LastBotStandingWins());
    if (robot != nullptr && robot->IsAttachedAndAlive()) {
      bot->MoveToPickUpTargetCharacter(robot, gathering);
    } else {
      bot->WaitThenSpawnCharacterWithConnection(connection, gathering);
    }
    manager.OnTransportBotCreated(bot);
  }
}

void BattleRoyaleTransportBot::AssignDropOffTargetsServer(
    const std::vector<engine::Ref<BattleRoyaleTransportBot>>& bots) {
  std::vector<BattleRoyaleSpawnTarget*> targets = engine::FindObjectsOfType<BattleRoyaleSpawnTarget>();
  // Shuffles the targets by swapping each place, from the last down, with a random one at or
  // before it, so the order of the bots does not decide who lands where.
  for (std::size_t i = targets.size(); i > 1; --i)
    std::swap(targets[i - 1], targets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
  std::size_t next = 0;
  int without = 0;
  int nextPlace = 0;
  for (const auto& bot : bots) {
    // A bot that is already gone uses up no target.
    if (!bot) continue;
    if (next < targets.size()) {
      bot->SetPlayerDropOffTarget(targets[next++]->transform()->position());
      continue;
    }
    if (without == 0)
      engine::Debug::LogWarning(
          "BattleRoyaleTransportBot: the level has {} spawn targets for {} bots; the rest let their players down "
          "where they are",
          targets.size(), bots.size());
    ++without;
    const Vector3 at = bot->transform()->position();
    std::optional<Vector3> place;
    // The place counter runs on across all bots, so two bots hovering at the same spot are not
    // given the same place. When none of the tries finds ground, the bot's own position is the
    // target.
    for (int tries = 0; tries < FallbackDropOffPlaces && !place; ++tries)
      place = FallbackDropOffTarget(at, nextPlace++);
    bot->SetPlayerDropOffTarget(place.value_or(at));
  }
}

// Places lie on rings of 8 around the start, each ring one FallbackDropOffRadius further out.
// Index 2 is a quarter turn, one radius along x; index 10 has the same direction at two radii. The
// ray starts at the height of the given position, so only ground below it counts, and a place
// without ground gives no value.
std::optional<Vector3> BattleRoyaleTransportBot::FallbackDropOffTarget(const Vector3& from, int index) {
  constexpr int kPlacesPerRing = 8;
  const float radius = FallbackDropOffRadius * static_cast<float>(1 + index / kPlacesPerRing);
  const float angle = 6.2831853f * static_cast<float>(index % kPlacesPerRing) / static_cast<float>(kPlacesPerRing);
  Vector3 at = from + Vector3(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(at, Vector3(0.0f, -1.0f, 0.0f), hit, kFallbackGroundSearch,
                                PhysicsManager::GetEnvironmentLayerMask()))
    return std::nullopt;
  at.y = hit.point().y;
  return at;
}

// --- Commands ---

void BattleRoyaleTransportBot::MoveToPickUpTargetCharacter(FirstPersonMover* targetCharacter,
                                                           const Vector3& positionToBringCharacter) {
  // The player's connection is remembered along with the robot, because the robot may die or be
  // replaced on the way and the new one must go to the same player.
  _targetPlayerToPickUp = targetCharacter;
  const engine::net::NetEntity* robotEntity = targetCharacter != nullptr ? targetCharacter->entity() : nullptr;
  engine::net::NetConnection* connection = robotEntity != nullptr ? robotEntity->controller() : nullptr;
  _hasTargetPlayerConnection = connection != nullptr;
  _targetPlayerConnectionId = connection != nullptr ? connection->connectionId() : 0;
  _travelTargetPosition = positionToBringCharacter;
  _hasTravelTargetPosition = true;
  // Falling below this height ends the gradual approach. With a gathering point at height 10 and
  // an allowance of 3, a robot under 7 is fetched at once.
  _targetPlayerMinYBeforePickup = positionToBringCharacter.y - AllowedFallDistanceBeforeAutoPickup;
  const float now = TimeManager::GetNetworkServerTime();
  _travelToPlayerStartTime = now;
  _timeToCheckPlayerRaycast = now + WaitBetweenRaycasts.GetRandomValue();
  restartTravelPlan();
}

// Plans the flight from where the bot is now: 20 units at speed 10 take 2 seconds. approachStep
// calls it again after a detour. A speed of zero gives a travel time of zero, which approachStep
// treats as already arrived. The start time of the whole approach is left alone, so detours do not
// extend its limit.
void BattleRoyaleTransportBot::restartTravelPlan() {
  _travelStartPosition = transform()->position();
  _timeTravelledForCurrentMoveStep = 0.0f;
  const FirstPersonMover* target = _targetPlayerToPickUp.get();
  _initialTravelDistance =
      target != nullptr ? (target->transform()->position() - _travelStartPosition).magnitude() : 0.0f;
  _timeToTravelToPlayer = PickupPlayerMoveSpeed > 0.0f ? _initialTravelDistance / PickupPlayerMoveSpeed : 0.0f;
}

void BattleRoyaleTransportBot::WaitThenSpawnCharacterWithConnection(engine::net::NetConnection* connection,
                                                                    const Vector3& positionToBringCharacter) {
  _hasTargetPlayerConnection = connection != nullptr;
  _targetPlayerConnectionId = connection != nullptr ? connection->connectionId() : 0;
  _travelTargetPosition = positionToBringCharacter;
  _hasTravelTargetPosition = true;
  _waitBeforeSpawningPlayer = WaitBeforeSpawningDeadPlayer;
  _timeWaitedForPlayer = 0.0f;
}

// Takes the robot on the spot: the bot's own position becomes the travel target, so the carrying
// step leaves it hovering there. The position passed in is not used.
void BattleRoyaleTransportBot::GrabCharacter(FirstPersonMover* character, const Vector3&) {
  _travelTargetPosition = transform()->position();
  _hasTravelTargetPosition = true;
  if (character != nullptr) grab(character);
}

void BattleRoyaleTransportBot::SetPlayerDropOffTarget(const Vector3& position) {
  _playerDropOffTarget = position;
  _hasPlayerDropOffTarget = true;
}

// Does nothing before the entity is attached, since the state is set only then, and nothing on
// clients.
void BattleRoyaleTransportBot::SetNumWins(int numWins) {
  if (state != nullptr && Network::IsServer()) state->SetLastBotStandingWinCount(numWins);
}

// --- Every peer ---

void BattleRoyaleTransportBot::Attached() {
  _isDetached = false;
  state = EntityEventListener<IBattleRoyaleTransportBotState>::state();
  if (LastBotStandingWinsLabel) LastBotStandingWinsLabel->SetText("");
  if (state == nullptr) return;
  // Callbacks are added once per component, so attaching again does not make each change run its
  // handler twice.
  if (!_hasAddedCallbacks) {
    _hasAddedCallbacks = true;
    using Plain = engine::Delegate<void()>;
    state->AddCallback("HasPickedUpTarget", Plain::Bind(this, &BattleRoyaleTransportBot::onHasPickedUpTargetChanged));
    state->AddCallback("PickedUpCharacterId", Plain::Bind(this, &BattleRoyaleTransportBot::TryGrab));
    state->AddCallback("LastBotStandingWinCount", Plain::Bind(this, &BattleRoyaleTransportBot::refreshBody));
  }
  StartRoutine(buildBodyAfterASecond());
}

engine::Routine BattleRoyaleTransportBot::buildBodyAfterASecond() {
  // The bot may be detached or destroyed during this second, which is why both the flag and the
  // state are tested afterwards.
  co_await engine::Wait::Seconds(1.0f);
  // A win count left at its default raises no change.
  if (!_isDetached && state != nullptr && state->LastBotStandingWinCount() == 0) refreshBody();
}

void BattleRoyaleTransportBot::Detached() {
  _isDetached = true;
  state = nullptr;
}

void BattleRoyaleTransportBot::Update() {
  if (_isDetached) return;
  // Tried every frame because the flag and id can arrive before this peer has the robot ready; the
  // callbacks alone would then miss it.
  TryGrab();
  KeepOnClamp();
}

void BattleRoyaleTransportBot::onHasPickedUpTargetChanged() {
  if (state == nullptr) return;
  if (state->HasPickedUpTarget()) {
    // The server is left out because its own Release is what clears the flag.
    TryGrab();
  } else if (!Network::IsServer()) {
    Release();
  }
}

// May be called at any time and as often as wanted: it does nothing while a robot is carried,
// while the id is still zero, or until the robot exists here and is initialised.
void BattleRoyaleTransportBot::TryGrab() {
  if (_carryingPlayer || state == nullptr || !state->HasPickedUpTarget()) return;
  const engine::net::NetworkId id = state->PickedUpCharacterId();
  if (id.IsZero()) return;
  auto* robot = dynamic_cast<FirstPersonMover*>(CharacterTracker::GetCharacterWithNetworkID(id));
  if (robot == nullptr || !robot->IsInitialized() || robot->IsDetached()) return;
  grab(robot);
}

void BattleRoyaleTransportBot::grab(FirstPersonMover* robot) {
  robot->SetGrabbedByGarbageBot();
  if (GarbageHeadAttachPoint) robot->transform()->SetParent(GarbageHeadAttachPoint.get(), false);
  // Set before the state is written, so that a TryGrab caused by those writes finds the robot
  // already carried and stops.
  _carryingPlayer = robot;
  if (state != nullptr && Network::IsServer()) {
    state->SetHasPickedUpTarget(true);
    state->SetPickedUpCharacterId(robot->GetNetworkID());
  }
  refreshWinsLabel();
  KeepOnClamp();
}

// Reads the wins from the carried player's record, not from the bot's own state. No robot, no
// record or zero wins leaves the label empty; otherwise the first "{0}" in the translated text
// becomes the number.
void BattleRoyaleTransportBot::refreshWinsLabel() {
  if (!LastBotStandingWinsLabel) return;
  const FirstPersonMover* robot = _carryingPlayer.get();
  const IPlayerInfoState* record =
      robot != nullptr ? MultiplayerPlayerInfoManager::GetPlayerInfoState(robot->GetPlayFabID()) : nullptr;
  const int wins = record != nullptr ? record->LastBotStandingWins() : 0;
  if (wins == 0) {
    LastBotStandingWinsLabel->SetText("");
    return;
  }
  std::string text = LocalizationManager::GetTranslatedString(wins == 1 ? "singleWinCount" : "multipleWinsCount");
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(wins));
  LastBotStandingWinsLabel->SetText(std::move(text));
}

// Shifts the whole robot by the gap between its head top and the clamp. With the clamp at height
// 10, the head top at 8 and the robot's origin at 6, the origin moves to 8 and the head top meets
// the clamp. Being parented to the clamp is not enough, as the head can move relative to the
// origin.
void BattleRoyaleTransportBot::KeepOnClamp() {
  FirstPersonMover* robot = _carryingPlayer.get();
  if (robot == nullptr || robot->IsDetached() || !robot->IsInitialized() || !robot->IsAlive() ||
      !GarbageHeadAttachPoint)
    return;
  const CharacterModel* model = robot->GetCharacterModel();
  if (model == nullptr || !model->HeadTopAttachPoint) return;
  robot->transform()->SetPosition(robot->transform()->position() + GarbageHeadAttachPoint->position() -
                                  model->HeadTopAttachPoint->position());
}

void BattleRoyaleTransportBot::Release() {
  FirstPersonMover* robot = _carryingPlayer.get();
  if (robot == nullptr) return;
  // While the flag is set, TryGrab in the next Update would pick the robot straight up again, so
  // the server clears it here; clients get here after seeing it cleared.
  if (state != nullptr && Network::IsServer()) state->SetHasPickedUpTarget(false);
  const LevelSpecificWorldRoot* root = LevelSpecificWorldRoot::Instance();
  // The robot keeps its world position when it changes parent. Only its yaw is kept after that, so
  // it stands upright however it hung in the clamp.
  robot->transform()->SetParent(root != nullptr ? root->transform() : nullptr, true);
  const float yaw = robot->transform()->rotation().eulerAngles().y;
  robot->transform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  robot->UnSetGrabbedByGarbageBot();
  _carryingPlayer = nullptr;
}

void BattleRoyaleTransportBot::refreshBody() {
  const int wins = state != nullptr ? state->LastBotStandingWinCount() : 0;
  const BattleRoyaleGarbageBotCustomizationManager* bodies = BattleRoyaleGarbageBotCustomizationManager::Instance();
  if (BodyContainer) {
    // Goes from the last child to the first, so the indexes still to come stay right even if a
    // child leaves the list at once.
    for (int i = BodyContainer->childCount() - 1; i >= 0; --i)
      engine::Destroy(BodyContainer->GetChild(i)->gameObject());
    if (const engine::Template* body = bodies != nullptr ? bodies->GetGarbageBotBodyTemplate(wins) : nullptr)
      engine::Instantiate(*body, BodyContainer.get());
  }
  // Without a customisation manager there is neither a body nor a propeller.
  if (Propeller) Propeller->gameObject()->SetActive(bodies != nullptr && bodies->HasPropeller(wins));
}

// --- The server's flight ---

void BattleRoyaleTransportBot::SimulateOwner() {
  if (!Network::IsServer()) return;
  SimulateOwnerStep(engine::Time::deltaTime(), TimeManager::GetNetworkServerTime());
}

void BattleRoyaleTransportBot::SimulateOwnerStep(float frameTime, float now) {
  if (_isDetached) return;
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  const bool fighting = battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted);
  // Both conditions matter: a pick-up still under way when fighting starts is finished first, and
  // only then does the flight to the arena begin.
  if (!_targetPlayerToPickUp && fighting) {
    carryToDropOffStep(frameTime);
    return;
  }
  if (_carryingPlayer) {
    if (!_hasTravelTargetPosition) return;
    const Vector3 position = transform()->position();
    const Vector3 toTarget = _travelTargetPosition - position;
    const float step = MoveSpeedToCircle * frameTime;
    const float distance = toTarget.magnitude();
    // Lands exactly on the target when less than one step remains: with a step of 0.5 and 0.3 to
    // go, a full step would overshoot and the bot would swing back and forth.
    transform()->SetPosition(distance < step ? _travelTargetPosition : position + toTarget.normalized() * step);
    return;
  }
  FirstPersonMover* target = _targetPlayerToPickUp.get();
  if (target != nullptr && target->IsAttachedAndAlive()) {
    approachStep(frameTime, now);
    return;
  }
  // The robot died or was detached before it was grabbed, so the player is served like one who
  // came without a robot.
  _targetPlayerToPickUp = nullptr;
  waitForNewRobotStep(frameTime);
}

// Brings the clamp to the robot's head over the planned time, then grabs the robot or has it
// replaced. SimulateOwnerStep calls it only with a living target.
void BattleRoyaleTransportBot::approachStep(float frameTime, float now) {
  FirstPersonMover* target = _targetPlayerToPickUp.get();
  const CharacterModel* model = target->GetCharacterModel();
  if (model == nullptr || !model->HeadTopAttachPoint || !GarbageHeadAttachPoint) return;
  _timeTravelledForCurrentMoveStep += frameTime;
  const Vector3 d = model->HeadTopAttachPoint->position() - GarbageHeadAttachPoint->position();
  // Looks for walls only now and then, at random intervals, so the bots do not all cast their rays
  // in the same step. If something blocks the straight line, the hint nearest to the hit becomes a
  // detour; a clear line drops the detour.
  if (now > _timeToCheckPlayerRaycast) {
    engine::RaycastHit hit;
    const float length = d.magnitude();
    const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
    if (length > 0.0f && engine::Physics::Raycast(GarbageHeadAttachPoint->position(), d.normalized(), hit, length,
                                                  PhysicsManager::GetEnvironmentLayerMask())) {
      _pathfindingHintOverride = battle != nullptr ? battle->GetClosestTransportPathfindingHint(hit.point()) : nullptr;
    } else {
      _pathfindingHintOverride = nullptr;
    }
    _timeToCheckPlayerRaycast = now + WaitBetweenRaycasts.GetRandomValue();
  }
  const float progress = _timeToTravelToPlayer > 0.0f ? _timeTravelledForCurrentMoveStep / _timeToTravelToPlayer : 1.0f;
  // The approach ends when the planned time is up, when the robot has fallen too low, or when the
  // whole approach has lasted too long, which keeps a robot that cannot be reached from holding up
  // its bot.
  const bool onTheWay = progress < 1.0f && target->transform()->position().y >= _targetPlayerMinYBeforePickup &&
                        now <= _travelToPlayerStartTime + kMaxApproachSeconds;
  if (onTheWay) {
    if (_pathfindingHintOverride) {
      const Vector3 h = _pathfindingHintOverride->transform()->position() - GarbageHeadAttachPoint->position();
      const float s = PickupPlayerMoveSpeed * frameTime;
      // The hint is reached within this step, so the direct flight is planned afresh from here.
      // With the old plan the remaining distance would be measured from a start the bot has long
      // left.
      if (h.magnitude() <= s) {
        transform()->SetPosition(transform()->position() + h);
        _pathfindingHintOverride = nullptr;
        restartTravelPlan();
      } else {
        transform()->SetPosition(transform()->position() + h.normalized() * s);
      }
      return;
    }
    // The bot is pulled in to the distance the plan still allows, which also follows a robot that
    // walks away. For 20 units planned over 2 seconds, after 0.5 seconds 15 are allowed; if the
    // gap is 18, the bot moves 3. If it is already closer, it stays put.
    const float allowed = (1.0f - progress) * _initialTravelDistance;
    const float distance = d.magnitude();
    if (allowed < distance) transform()->SetPosition(transform()->position() + d.normalized() * (distance - allowed));
    return;
  }
  // Closes the remaining gap in one move. A robot still under construction is not taken yet: the
  // bot comes back here each step and stays on its head until it is finished.
  transform()->SetPosition(transform()->position() + d);
  if (!target->HasConstructionFinished()) return;
  if (target->HasLimbDamage() || target->HasLostAnyArmor()) {
    // A damaged robot is replaced: the player gets a new one in the clamp.
    engine::Debug::Log("BattleRoyaleTransportBot: {} is damaged and gets a new robot", target->CharacterName);
    if (engine::net::NetEntity* robotEntity = target->entity()) Network::Destroy(robotEntity);
    // Zero wait, so the replacement is handled from the next step on, without the delay meant for
    // players who had no robot.
    _waitBeforeSpawningPlayer = 0.0f;
    _timeWaitedForPlayer = 0.0f;
  } else {
    grab(target);
    engine::Debug::Log("BattleRoyaleTransportBot: grabbed {}", target->CharacterName);
  }
  _targetPlayerToPickUp = nullptr;
}

// Searches by id each time instead of keeping a pointer, so a connection that has closed simply
// gives null.
engine::net::NetConnection* BattleRoyaleTransportBot::targetPlayerConnection() const {
  engine::net::NetSession* session = Network::session();
  if (!_hasTargetPlayerConnection || session == nullptr) return nullptr;
  for (engine::net::NetConnection* connection : session->connections())
    if (connection != nullptr && connection->connectionId() == _targetPlayerConnectionId) return connection;
  return nullptr;
}

// A missing connection or a missing record counts as disconnected too.
bool BattleRoyaleTransportBot::HasPlayerDisconnected() const {
  const engine::net::NetConnection* connection = targetPlayerConnection();
  const IPlayerInfoState* record =
      connection != nullptr ? MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection) : nullptr;
  return record == nullptr || record->IsDisconnected();
}

bool BattleRoyaleTransportBot::HasConfirmedUpgrades() const {
  const IPlayerInfoState* record =
      MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(targetPlayerConnection());
  return record != nullptr && record->HasConfirmedUpgrades();
}

// Counts down the wait, then checks that the player is still there, and makes his robot once he
// has confirmed his upgrades or the longest wait has passed.
void BattleRoyaleTransportBot::waitForNewRobotStep(float frameTime) {
  if (_carryingPlayer) return;
  _timeWaitedForPlayer += frameTime;
  if (_waitBeforeSpawningPlayer > 0.0f) {
    _waitBeforeSpawningPlayer -= frameTime;
    return;
  }
  if (targetPlayerConnection() == nullptr || HasPlayerDisconnected()) {
    engine::Debug::Log("BattleRoyaleTransportBot: its player has gone; the bot leaves");
    if (engine::net::NetEntity* own = entity()) Network::Destroy(own);
    // Stops the later steps and Update at once, whatever the moment at which the entity is really
    // removed.
    _isDetached = true;
    return;
  }
  if (HasConfirmedUpgrades() || _timeWaitedForPlayer >= kMaxSecondsToWaitForUpgrades) {
    createPlayerAndParentToUs();
    return;
  }
  // Asks again in about half a second. Adding, rather than setting, carries over the little by
  // which the countdown went below zero. The total in _timeWaitedForPlayer keeps growing
  // meanwhile, so the upper limit is reached even if the player never confirms.
  _waitBeforeSpawningPlayer += 0.5f;
}

void BattleRoyaleTransportBot::createPlayerAndParentToUs() {
  engine::net::NetConnection* connection = targetPlayerConnection();
  const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(connection);
  if (connection == nullptr || record == nullptr) return;
  CloneSpawningData spawn;
  // Made at the clamp itself, so the new robot does not have to be fetched from anywhere before it
  // is grabbed.
  spawn.Position = GarbageHeadAttachPoint ? GarbageHeadAttachPoint->position() : transform()->position();
  spawn.DestroyConstructionProps = true;
  FirstPersonMover* robot = CloneSpawner().SpawnClone(spawn);
  if (robot == nullptr || robot->entity() == nullptr) {
    // Tried again after the next wait.
    _waitBeforeSpawningPlayer = 0.5f;
    engine::Debug::LogWarning("BattleRoyaleTransportBot: no robot could be made for {}", record->PlayFabID());
    return;
  }
  if (ICharacterState* character = robot->state()) character->SetPlayFabID(record->PlayFabID());
  // Made in the clamp, away from any pad: the robot stands built (unbuilt, it hid its weapons and could not fight).
  if (IFirstPersonMoverState* mover = robot->GetState()) mover->SetHasConstructionFinished(true);
  robot->entity()->AssignControl(*connection);
  grab(robot);
}

// Runs through three stages over many steps: planning the flight, flying it, and rising away after
// the release. The tests stand in reverse order, and one timer serves both the flight and the
// ascent.
void BattleRoyaleTransportBot::carryToDropOffStep(float frameTime) {
  if (_hasDeliveredPlayer) {
    _timeTravelledForCurrentMoveStep += frameTime;
    transform()->SetPosition(transform()->position() + PostDeliveryAscendSpeed * frameTime);
    if (_timeTravelledForCurrentMoveStep > kSecondsBeforeRemovalAfterDelivery) {
      if (engine::net::NetEntity* own = entity()) Network::Destroy(own);
      _isDetached = true;
    }
    return;
  }
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  const float travelTime = battle != nullptr ? battle->TransportBotTravelTime : 4.0f;
  FirstPersonMover* robot = _carryingPlayer.get();
  if (!_isTravellingToDropOffPoint) {
    // Waits in place until a target is assigned and a robot hangs in the clamp, so this may be
    // called before either is there.
    if (!_hasPlayerDropOffTarget || robot == nullptr || robot->IsDetached()) return;
    const float height = (transform()->position() - robot->transform()->position()).magnitude();
    // Measured from the robot, not the bot, because it is the robot that has to end up at the
    // target.
    const Vector3 w = _playerDropOffTarget + DestinationOffset - robot->transform()->position();
    const Vector3 v = ReachableOffset(robot->transform()->position(), w, height, &IsPathClear);
    // The offset is spread evenly over the travel time: (8, -12, 4) in 4 seconds gives (2, -3, 1)
    // per second, so after 1.5 seconds the bot is (3, -4.5, 1.5) from its start. Each position is
    // worked out from the start, so no rounding adds up over the steps.
    _travelSpeed = travelTime > 0.0f ? v * (1.0f / travelTime) : v;
    _timeTravelledForCurrentMoveStep = 0.0f;
    _travelStartPosition = transform()->position();
    _isTravellingToDropOffPoint = true;
    return;
  }
  _timeTravelledForCurrentMoveStep += frameTime;
  if (_timeTravelledForCurrentMoveStep > travelTime) {
    const std::string name = robot != nullptr ? robot->CharacterName : std::string();
    Release();
    _isTravellingToDropOffPoint = false;
    _hasDeliveredPlayer = true;
    // Starts the count for the ascent; without the reset, the flight time would count towards the
    // bot's removal.
    _timeTravelledForCurrentMoveStep = 0.0f;
    engine::Debug::Log("BattleRoyaleTransportBot: released {}", name);
    return;
  }
  transform()->SetPosition(_travelStartPosition + _travelSpeed * _timeTravelledForCurrentMoveStep);
}

// Tries the full offset first, then flattens its vertical part by a quarter at a time: for a drop
// of 12 it tries 12, 9, 6, 3 and 0. Each try must be clear at three heights, from the robot up to
// the bot, since both move along the same path. If all five are blocked, the result is one unit
// towards the target, or zero for an offset of almost no length.
Vector3 BattleRoyaleTransportBot::ReachableOffset(
    const Vector3& from, const Vector3& w, float height,
    const std::function<bool(const Vector3& origin, const Vector3& offset)>& clear) {
  for (int k = 0; k <= 4; ++k) {
    const Vector3 c(w.x, w.y * (1.0f - 0.25f * static_cast<float>(k)), w.z);
    bool passes = true;
    for (const float raise : {0.0f, 0.5f * height, height})
      if (!clear(from + Vector3(0.0f, raise, 0.0f), c)) {
        passes = false;
        break;
      }
    if (passes) return c;
  }
  return w.magnitude() <= 0.00001f ? Vector3::zero() : w.normalized();
}

bool BattleRoyaleTransportBot::IsPathClear(const Vector3& origin, const Vector3& offset) {
  const float length = offset.magnitude();
  if (length <= 0.0f) return true;
  const LevelManager* levels = LevelManager::Instance();
  const engine::Transform* waitingRoom = levels != nullptr ? levels->GetAdditionalLevelWorldRoot() : nullptr;
  // Takes all hits instead of the nearest, because a part of the additional level may lie in front
  // of a wall that does block the way. Hits on that level's root or its children are ignored; any
  // other environment hit blocks the path.
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(origin, offset.normalized(), length, PhysicsManager::GetEnvironmentLayerMask())) {
    const engine::Transform* hitTransform = hit.collider() != nullptr ? hit.collider()->transform() : nullptr;
    if (waitingRoom != nullptr && hitTransform != nullptr &&
        (hitTransform == waitingRoom || hitTransform->IsChildOf(waitingRoom)))
      continue;
    return false;
  }
  return true;
}
