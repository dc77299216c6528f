/*
 * Carries out debug and admin actions on the running match: killing robots or switching their
 * team, granting upgrades, clearing section and move group names, spawning enemies and sending log
 * messages from server to clients. Actions that need a manager object look it up at the time of
 * the call and do nothing when it is missing. Update polls the keypad and passes digits on to
 * AdminCommands, while Start loads the admin list on a server build. The state kept between calls
 * is the logging switch and the second of the last throttled message.
 */
#include "platform/DebugManager.h"

#include <cmath>
#include <limits>

#include "ai/enemies/EnemyFactory.h"
#include "arena/platforms/MoveGroup.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/net/NetEvent.h"
#include "engine/net/NetSession.h"
#include "flow/CloneManager.h"
#include "flow/GameModeManager.h"
#include "input/InputManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/SectionMember.h"
#include "net/schema/events/DebugServerLogEvent.h"
#include "online/GameRequestType.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "platform/AdminCommands.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {
bool isEnemy(const Character& robot) { return !robot.IsPlayerTeam; }

// Judged by the last matchmaking request: only joining or creating by invite code counts, and with
// no request yet the answer is false.
bool inCustomBattleRoyaleMatch() {
  const auto& request = MultiplayerMatchmakingManager::LastDuelRequest;
  return GameModeManager::IsMultiplayer() && request &&
         (request->GameType == GameRequestType::BattleRoyaleInviteCodeJoin ||
          request->GameType == GameRequestType::BattleRoyaleInviteCodeCreate);
}
}  // namespace

void DebugManager::KillAllEnemies() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  // The list is held in a local vector, so kills that change the tracker's own set cannot disturb
  // the loop. Each robot is still checked again, as an earlier kill may have affected a later one.
  const std::vector<engine::Ref<Character>> living = tracker->GetAllLivingCharacters();
  for (const engine::Ref<Character>& robot : living)
    if (robot && isEnemy(*robot) && robot->gameObject()->activeInHierarchy() && robot->IsAlive())
      robot->Kill(nullptr, DamageSourceType::None, -1);
}

void DebugManager::KillPlayer() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr)
    player->Kill(nullptr, DamageSourceType::None, -1);
}

void DebugManager::KillClosestEnemy() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player == nullptr) return;
  Character* closest = nullptr;
  // Starting at the largest float lets the first candidate win. Squared distances order the same
  // as real ones without a square root: an offset of (3, 0, 4) counts as 25. On a tie the earlier
  // robot stays, because the comparison is strict.
  float best = std::numeric_limits<float>::max();
  for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters()) {
    if (!robot || !isEnemy(*robot) || !robot->IsAlive()) continue;
    const float distance = (robot->transform()->position() - player->transform()->position()).sqrMagnitude();
    if (distance < best) {
      best = distance;
      closest = robot.get();
    }
  }
  // The player is passed along with this kill, where the other two kill commands pass null.
  if (closest != nullptr) closest->Kill(player, DamageSourceType::None, -1);
}

void DebugManager::MakePlayInvulnerable() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr) player->MakeImmuneToDamage();
}

void DebugManager::MakeOneEnemyBeOnPlayerTeam() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters()) {
    // Robots already on the team are passed over and the loop ends after one switch, so repeated
    // calls convert enemies one by one in the tracker's order.
    if (!robot || robot->IsPlayerTeam) continue;
    robot->IsPlayerTeam = true;
    return;
  }
}

void DebugManager::CreateClone() {
  if (CloneManager* clones = CloneManager::Instance()) clones->CreateClone(false);
}

void DebugManager::debugAddUpgrade(UpgradeType upgradeType, int level) {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (upgrades == nullptr) return;
  upgrades->IncreaseSkillPoints();
  UpgradeDescription* upgrade = upgrades->GetUpgrade(upgradeType, level);
  if (upgrade == nullptr) return;
  // The flag is forced on just for the attempt and then put back, so a hidden upgrade can be tried
  // and is still hidden afterwards. An early return between the two assignments would leave it
  // visible.
  const bool wasVisible = upgrade->IsUpgradeVisible;
  upgrade->IsUpgradeVisible = true;
  upgrades->TryUpgradeAbility(upgrade, false);
  upgrade->IsUpgradeVisible = wasVisible;
}

void DebugManager::removeAllSectionsAndMoveGroups() {
  int sections = 0;
  for (SectionMember* member : engine::FindObjectsOfType<SectionMember>()) {
    // Empty members are skipped so that the logged count covers real changes: five members, two of
    // them empty, count as three.
    if (member->Sections.empty()) continue;
    member->Sections.clear();
    // A placed object also keeps this value as an inspector string, which is cleared too so that
    // both agree.
    if (ObjectPlacedInLevel* placed = member->gameObject()->GetComponent<ObjectPlacedInLevel>())
      placed->SetCustomInspectorStringValue("SectionMember", "Sections", "");
    ++sections;
  }
  int moveGroups = 0;
  for (MoveGroupMember* member : engine::FindObjectsOfType<MoveGroupMember>()) {
    if (member->MoveGroup.empty()) continue;
    member->MoveGroup.clear();
    if (ObjectPlacedInLevel* placed = member->gameObject()->GetComponent<ObjectPlacedInLevel>())
      placed->SetCustomInspectorStringValue("MoveGroupMember", "MoveGroup", "");
    ++moveGroups;
  }
  engine::Debug::Log("Removed {} sections and {} move groups!", sections, moveGroups);
}

void DebugManager::TryLogServerDebugMessage(const std::string& message) const {
  // Only a running server with logging switched on sends anything; elsewhere the call is a no-op.
  // Delivery is unreliable, so a message may be lost and nothing should depend on its arrival.
  if (!_isServerLoggingEnabled || !engine::net::Network::IsRunning() || !engine::net::Network::IsServer()) return;
  if (DebugServerLogEvent* event =
          DebugServerLogEvent::Create(engine::net::GlobalTargets::AllClients, engine::net::Delivery::Unreliable)) {
    event->SetProperties(message);
    event->Send();
  }
}

void DebugManager::TryLogServerDebugMessageThrottled(const std::string& message) {
  // Time is rounded to the nearest second, so the window turns at the half: 9.6 and 10.4 both give
  // 10, while 10.6 gives 11. Further messages within the same rounded second are dropped, not
  // queued.
  const int seconds = static_cast<int>(std::nearbyint(static_cast<double>(engine::Time::time())));
  if (seconds == _lastThrottledServerDebugMessageSeconds) return;
  // Stored before the send is attempted, so a call made while logging is off still uses up its
  // second.
  _lastThrottledServerDebugMessageSeconds = seconds;
  TryLogServerDebugMessage(message);
}

void DebugManager::EnableServerLogging() {
  // The switch must be set first, since the announcement passes through the same check.
  _isServerLoggingEnabled = true;
  TryLogServerDebugMessage("Server logging enabled!");
}

void DebugManager::SpawnEnemyFromAdminCommand(EnemyType enemyType, const std::string& requestedByPlayfabID) {
  // Spawning belongs to the server of a networked match, and the requester must be alive there
  // because its position places the enemy.
  if (!engine::net::Network::IsServer() || engine::net::Network::IsSinglePlayer()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* requester =
      tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(requestedByPlayfabID) : nullptr;
  EnemyFactory* factory = EnemyFactory::Instance();
  if (requester == nullptr || factory == nullptr) return;
  const engine::Vector3 at = requester->transform()->position();
  // The enemy appears five units ahead of the requester: standing at (10, 0, 0) and facing along z
  // gives (10, 0, 5).
  engine::Transform* spawned = factory->SpawnEnemy(enemyType, at + requester->transform()->forward() * 5.0f, at);
  Character* enemy = spawned != nullptr ? spawned->GetComponent<Character>() : nullptr;
  if (enemy == nullptr) return;
  enemy->WaitThenActivateAI(1.0f);
}

void DebugManager::Start() {
  // A match server judges admin commands by its own copy of the list.
  if (GameVersionManager::IsMultiplayerServerBuild()) AdminCommands::LoadServerAdminListFromBackend();
}

void DebugManager::Update() {
  if (!InputManager::HotKeysEnabled() || !GameModeManager::IsBattleRoyale() || !inCustomBattleRoyaleMatch()) return;
  for (int digit = 1; digit <= 9; ++digit) {
    // Relies on the keypad key codes being consecutive from Keypad0.
    const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Keypad0) + digit);
    if (!engine::Input::GetKeyDown(key)) continue;
    // The command is picked by number: digit 1 gives 9 and digit 9 gives 17, so renumbering the
    // enum changes what the keys do. The return after it allows one command per frame, the lowest
    // digit winning.
    AdminCommands::TryDispatchAdminCommand(static_cast<BattleRoyaleAdminCommandType>(8 + digit));
    return;
  }
}
