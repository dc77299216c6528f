/*
 * Holds the living, dead and ridable robots as lists of references and answers questions about
 * them by walking those lists. TrackLivingCharacter fills the living list, and OnCharacterDied and
 * StopTrackingCharacter take robots out of it again. An entry can turn empty while it is still
 * listed, so the walks test each one before using it. The nearest and best-aimed queries share one
 * search, Closest, and differ in the filter and the measure they hand to it. Team questions go
 * either through IsEnemy, which depends on the game mode, or straight to the team flags, and the
 * two can disagree.
 */
#include "robots/CharacterTracker.h"

#include <algorithm>
#include <cmath>

#include "ai/controllers/AIController.h"
#include "ai/enemies/RidableCharacter.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/WorldQueries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerLoginManager.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

namespace {

// Compares by address. A null character would match an empty entry, so the callers rule out null
// first.
bool Contains(const std::vector<engine::Ref<Character>>& list, const Character* character) {
  return std::any_of(list.begin(), list.end(),
                     [character](const engine::Ref<Character>& c) { return c.get() == character; });
}

// Sweeps out empty entries along with the named robot, so each death or removal also tidies the
// list. With a null character only the empty entries go. The survivors keep their order, which the
// tie rule of Closest depends on.
void Remove(std::vector<engine::Ref<Character>>& list, const Character* character) {
  std::erase_if(list, [character](const engine::Ref<Character>& c) { return !c || c.get() == character; });
}

// Dereferences the robot unchecked, as PositionOf does, so a null test has to come before either
// call.
bool IsActive(const Character* character) { return character->gameObject()->activeInHierarchy(); }

Vector3 PositionOf(const Character* character) { return character->transform()->position(); }

// A robot's backend id read in place: Character::GetPlayFabID hands out a
// copy, and an id is too long for a string to keep without the heap, so a
// search through every robot would allocate once a robot.
const std::string& PlayFabIDOf(const Character* character) {
  // The function returns a reference, so the fallback must outlive the call; hence a static string
  // and not a local one.
  static const std::string none;
  // The state is read only while the robot is attached. A detached robot reads as having an empty
  // id, which GetNearestAliveMultiplayerPlayer uses to pass over it.
  return character->IsDetached() ? none : character->state()->PlayFabID();
}

// The opponent queries skip a robot the opposing team ignores, and a locally
// owned robot whose AI is off unless a human plays it.
bool PassesAIFilter(const Character* character) {
  // A robot without an AIController has nothing to be filtered by and passes.
  const AIController* ai = character->GetComponent<AIController>();
  if (ai == nullptr) return true;
  if (ai->IgnoredByOpposingTeam) return false;
  return !(ai->IsLocalAndAIDisabled() && !character->IsAlivePlayer());
}

// The candidate with the smallest measure; later candidates win only when
// strictly better, so ties go to the robot registered first.
template <class Result, class List, class Filter, class Measure>
Result* Closest(const List& list, Filter&& filter, Measure&& measure, float bound = INFINITY) {
  // Stays null when no candidate passes the filter and measures below the bound, so callers must
  // expect null.
  Result* best = nullptr;
  // The bound is exclusive. A measure of INFINITY is below neither a finite bound nor the default
  // one, so a measure can reject a candidate by returning it.
  float bestMeasure = bound;
  for (const engine::Ref<Character>& ref : list) {
    Character* character = ref.get();
    if (character == nullptr) continue;
    // Robots of another kind than Result drop out here, so filter and measure can use Result's own
    // methods without casting.
    Result* candidate = dynamic_cast<Result*>(character);
    if (candidate == nullptr || !filter(candidate)) continue;
    // Runs only for candidates the filter let through, so a measure may rely on whatever the
    // filter has established.
    const float value = measure(candidate);
    if (value < bestMeasure) {
      best = candidate;
      bestMeasure = value;
    }
  }
  return best;
}

}  // namespace

// Takes the shorter way round the circle, so the order of the arguments does not matter: 350 and
// 10 give 340, then -20, then 20; 10 and 350 give -340, then 20, and stay 20.
float CharacterTracker::AngleDifference(float a, float b) {
  float difference = a - b;
  // Angles already within a turn of each other (every yaw the queries compare) need no division.
  if (difference >= 360.0f || difference <= -360.0f) difference = std::fmod(difference, 360.0f);
  // Needed after the division too, since fmod keeps the sign of its first argument: -400 becomes
  // -40, then 320, then -40 below, and 40 as the result.
  if (difference < 0.0f) difference += 360.0f;
  if (difference > 180.0f) difference -= 360.0f;
  return std::fabs(difference);
}

// Empties the registry without dispatching an event for the robots it drops.
void CharacterTracker::Awake() {
  Singleton<CharacterTracker>::Awake();
  _livingCharacters.clear();
  _deadCharacters.clear();
  _ridableCharacters.clear();
  _enemiesSpawned = 0;
  _player = nullptr;
  _playerFirstPersonMover = nullptr;
}

// ---- registration and main player ------------------------------------------

void CharacterTracker::TrackLivingCharacter(Character* character) {
  // Registering a living robot again changes nothing: no second entry, no second count and no
  // second event.
  if (character == nullptr || Contains(_livingCharacters, character)) return;
  _livingCharacters.emplace_back(character);
  // The ridable list holds a part of the living one, so a robot that leaves the living list must
  // leave this one as well.
  if (character->GetComponent<RidableCharacter>() != nullptr) _ridableCharacters.emplace_back(character);
  // Judged once, by the flags at registration. A later change of team does not correct the count
  // and a death does not lower it; only ResetEnemySpawnedCount and Awake set it back to zero.
  // IsEnemy is not used, so the game mode has no influence here.
  if (!character->IsPlayerTeam && !character->IsNeutral) ++_enemiesSpawned;
  // Dispatched last, so a listener that queries the tracker already finds the robot in the lists
  // and in the count.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::CharacterAdded, character);
}

void CharacterTracker::OnCharacterDied(Character* character) {
  if (character == nullptr) return;
  // Must be read before Remove erases the entry it looks for. It keeps a repeated death report
  // from dispatching the event twice; a robot that was never living still enters the dead list,
  // but silently.
  const bool wasLiving = Contains(_livingCharacters, character);
  Remove(_livingCharacters, character);
  Remove(_ridableCharacters, character);
  // A robot dead before keeps a single entry.
  if (!Contains(_deadCharacters, character)) _deadCharacters.emplace_back(character);
  if (!wasLiving) return;
  // By now the lists are up to date, so a listener that counts the remaining enemies no longer
  // counts this robot.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::CharacterKilled, character);
}

// Forgets the robot without an event. The spawn count and the main player reference stay as they
// are.
void CharacterTracker::StopTrackingCharacter(Character* character) {
  Remove(_livingCharacters, character);
  Remove(_deadCharacters, character);
  Remove(_ridableCharacters, character);
}

// Sets both references together so that they name the same robot. If the player is not a
// FirstPersonMover the second one becomes null, and then GetPlayer returns a robot while
// GetPlayerRobot and GetPlayerTransform return null. The robot is not registered as living here.
void CharacterTracker::SetPlayer(Character* player) {
  _player = player;
  _playerFirstPersonMover = dynamic_cast<FirstPersonMover*>(player);
}

engine::Transform* CharacterTracker::GetPlayerTransform() const {
  const FirstPersonMover* player = _playerFirstPersonMover.get();
  return player != nullptr ? player->transform() : nullptr;
}

// Asks the robot itself, not the living list, so the answer does not depend on the player being
// registered.
bool CharacterTracker::IsMainPlayerAlive() const {
  const Character* player = _player.get();
  return player != nullptr && player->IsAlive();
}

float CharacterTracker::GetDistanceToPlayer(const Vector3& position) const {
  const Character* player = _player.get();
  // A real distance is never negative, so -1 is unambiguous, but it would pass a test such as
  // "closer than 5"; callers have to check for it first.
  if (player == nullptr) return -1.0f;
  return Vector3::Distance(PositionOf(player), position);
}

// Can be smaller than the size of the living list, because empty entries remain there until the
// next Remove.
int CharacterTracker::GetNumCharactersAlive() const {
  return static_cast<int>(std::count_if(_livingCharacters.begin(), _livingCharacters.end(),
                                        [](const engine::Ref<Character>& c) { return static_cast<bool>(c); }));
}

// ---- counting and testing --------------------------------------------------

std::vector<FirstPersonMover*> CharacterTracker::GetAllPlayers() const {
  std::vector<FirstPersonMover*> players;
  // The cast turns an empty entry into null as well, so a single test covers both cases.
  for (Character* c : _livingCharacters)
    if (auto* mover = dynamic_cast<FirstPersonMover*>(c); mover != nullptr && mover->IsAlivePlayer())
      players.push_back(mover);
  return players;
}

bool CharacterTracker::IsAnyPlayerAlive() const {
  return std::any_of(_livingCharacters.begin(), _livingCharacters.end(), [](const engine::Ref<Character>& c) {
    return dynamic_cast<const FirstPersonMover*>(c.get()) != nullptr && c->IsAlivePlayer();
  });
}

// Does not require a FirstPersonMover and asks a different question of the robot than
// GetAllPlayers does, so the two need not agree in number.
int CharacterTracker::GetNumPlayerCharactersAlive() const {
  return static_cast<int>(
      std::count_if(_livingCharacters.begin(), _livingCharacters.end(),
                    [](const engine::Ref<Character>& c) { return c && c->IsAliveAndNotAIControlled(); }));
}

FirstPersonMover* CharacterTracker::GetFirstLivingPlayerCharacter() const {
  for (Character* c : _livingCharacters)
    if (c != nullptr && c->IsAliveAndNotAIControlled()) return dynamic_cast<FirstPersonMover*>(c);
  return nullptr;
}

// Without a main player nothing is excluded on that account, and the first player-team robot that
// is no clone is returned.
Character* CharacterTracker::GetPlayerAlly() const {
  const Character* player = _player.get();
  for (Character* c : _livingCharacters)
    if (c != nullptr && c->IsPlayerTeam && !c->IsClone() && c != player) return c;
  return nullptr;
}

// Includes the main player and clones, both of which GetPlayerAlly passes over.
std::vector<Character*> CharacterTracker::GetAllPlayersAndAllies() const {
  std::vector<Character*> result;
  for (Character* c : _livingCharacters)
    if (c != nullptr && c->IsPlayerTeam && !c->IsNeutral) result.push_back(c);
  return result;
}

int CharacterTracker::GetNumNonPlayerAlliesAlive() const {
  return static_cast<int>(std::count_if(
      _livingCharacters.begin(), _livingCharacters.end(),
      [](const engine::Ref<Character>& c) { return c && c->IsPlayerTeam && !c->IsNeutral && !c->IsPlayer(); }));
}

bool CharacterTracker::IsEnemy(const Character* character) {
  // Answering false for null lets callers pass an entry unchecked and dereference it once this has
  // returned true.
  if (character == nullptr) return false;
  // In these modes the local player's own robot and neutral ones count as enemies too, so
  // GetEnemyCharacters lists them as well.
  if (GameModeManager::IsNonCoopMultiplayer()) return true;
  return !character->IsPlayerTeam && !character->IsNeutral;
}

std::vector<Character*> CharacterTracker::GetEnemyCharacters() const {
  std::vector<Character*> result;
  for (Character* c : _livingCharacters)
    if (IsEnemy(c)) result.push_back(c);
  return result;
}

int CharacterTracker::GetNumEnemyCharactersAlive() const {
  return static_cast<int>(std::count_if(_livingCharacters.begin(), _livingCharacters.end(),
                                        [](const engine::Ref<Character>& c) { return IsEnemy(c.get()); }));
}

// Leaves out robots that do not count towards victory, while GetNumEnemyCharactersAlive includes
// them. If one such enemy is the last left, that count is 1 and this is false.
bool CharacterTracker::HasLivingEnemies() const {
  return std::any_of(_livingCharacters.begin(), _livingCharacters.end(), [](const engine::Ref<Character>& c) {
    return IsEnemy(c.get()) && !c->ShouldIgnoreForVictoryCount();
  });
}

// Reads the team flags directly, so the game mode does not turn every robot into an enemy here as
// it does in HasLivingEnemies. Inactive robots do not count either.
bool CharacterTracker::HasLivingEnabledEnemies() const {
  return std::any_of(_livingCharacters.begin(), _livingCharacters.end(), [](const engine::Ref<Character>& c) {
    return c && IsActive(c.get()) && !c->IsPlayerTeam && !c->IsNeutral && !c->ShouldIgnoreForVictoryCount();
  });
}

// Goes by IsEnemy and, unlike its two neighbours, also counts robots that are ignored for victory.
bool CharacterTracker::HasLivingEnabledAIAwareEnemies() const {
  return std::any_of(_livingCharacters.begin(), _livingCharacters.end(), [](const engine::Ref<Character>& c) {
    return IsEnemy(c.get()) && IsActive(c.get()) && c->IsAIEnabled();
  });
}

std::vector<Character*> CharacterTracker::GetAllLivingCharactersOfType(EnemyType type) const {
  std::vector<Character*> result;
  for (Character* c : _livingCharacters)
    if (c != nullptr && c->CharacterType == type) result.push_back(c);
  return result;
}

bool CharacterTracker::OnlyEnemiesOfTypeRemains(EnemyType type) const {
  for (Character* c : _livingCharacters)
    if (c != nullptr && !c->IsPlayerTeam && !c->IsNeutral && c->CharacterType != type) return false;
  // Without this test an empty field would pass. Two enemies of the type give true, one more of
  // another type gives false, and no enemies at all give false.
  return GetNumEnemyCharactersAlive() > 0;
}

bool CharacterTracker::AreAllPlayersBelowTheArenaFloor() const {
  const std::vector<FirstPersonMover*> players = GetAllPlayers();
  // The limit is inclusive: a height of -20 counts as below, -19.9 does not. With no living
  // players the list is empty and all_of returns true.
  return std::all_of(players.begin(), players.end(),
                     [](const FirstPersonMover* p) { return p->transform()->position().y <= -20.0f; });
}

// ---- lookup by identity ----------------------------------------------------

Character* CharacterTracker::GetCharacterWithNetworkID(engine::net::NetworkId id) {
  const CharacterTracker* tracker = Instance();
  if (tracker == nullptr) return nullptr;
  for (Character* c : tracker->_livingCharacters)
    if (c != nullptr && c->HasNetworkID(id)) return c;
  for (Character* c : tracker->_deadCharacters)
    if (c != nullptr && c->HasNetworkID(id)) return c;
  return nullptr;
}

Character* CharacterTracker::TryGetLivingCharacterWithPlayFabID(const std::string& playFabID) const {
  // Detached robots read as having an empty id, so an empty search must not get as far as
  // comparing.
  if (playFabID.empty()) return nullptr;
  for (Character* c : _livingCharacters)
    if (c != nullptr && !c->IsDetached() && PlayFabIDOf(c) == playFabID) return c;
  return nullptr;
}

bool CharacterTracker::IsLocalMultiplayerCharacterAlive() const {
  const Character* local = TryGetLivingCharacterWithPlayFabID(MultiplayerLoginManager::GetLocalPlayFabID());
  return local != nullptr && local->IsAlive();
}

bool CharacterTracker::IsLocalMyltiplayerCharacterInControlOfPlayer() const {
  const Character* local = TryGetLivingCharacterWithPlayFabID(MultiplayerLoginManager::GetLocalPlayFabID());
  // A null robot has to be ruled out first, as the other two tests dereference it.
  if (local == nullptr || !local->IsAlive() || local->IsGrabbedByGarbageBot()) return false;
  const auto* mover = dynamic_cast<const FirstPersonMover*>(local);
  return mover != nullptr && !mover->IsBeingConstructed();
}

// ---- nearest and best-aimed ------------------------------------------------

Character* CharacterTracker::GetClosestLivingActiveOpponentOf(const Character* asker, bool excludePlayer) const {
  if (asker == nullptr) return nullptr;
  const Vector3 from = PositionOf(asker);
  const Character* player = _player.get();
  // Squared distances rank robots just as distances do and spare the square root: 3 and 5 become 9
  // and 25.
  return Closest<Character>(
      _livingCharacters,
      [&](const Character* c) {
        return IsActive(c) && c->IsAlive() && !(excludePlayer && c == player) && c != asker && !c->IsNeutral &&
               !c->IsOnSameTeamAndNeutrality(asker) && PassesAIFilter(c);
      },
      [&](const Character* c) { return (PositionOf(c) - from).sqrMagnitude(); });
}

Character* CharacterTracker::GetClosestLivingActiveOpponentOf(const FirstPersonMover* asker,
                                                              const std::vector<Character*>& excludedCharacters,
                                                              float permittedYDiff, float maxRange,
                                                              float maxDetectionAngle) const {
  if (asker == nullptr) return nullptr;
  const Vector3 from = PositionOf(asker);
  // Worked out once before the walk, since it is the same for every candidate.
  const float forwardYaw = WorldQueries::GetRotationYFromDirection(asker->transform()->forward());
  return Closest<Character>(
      _livingCharacters,
      [&](const Character* c) {
        if (!IsActive(c) || !c->IsAlive() || c == asker || c->IsNeutral || c->IsOnSameTeamAndNeutrality(asker) ||
            !PassesAIFilter(c))
          return false;
        if (std::find(excludedCharacters.begin(), excludedCharacters.end(), c) != excludedCharacters.end())
          return false;
        const Vector3 toRobot = PositionOf(c) - from;
        // A permitted difference of zero or less turns the height test off. With 2, a robot 3
        // higher or 3 lower is rejected.
        if (permittedYDiff > 0.0f && std::fabs(toRobot.y) > permittedYDiff) return false;
        // The limit is exclusive, and differences never exceed 180, so any larger limit admits
        // every direction.
        if (AngleDifference(forwardYaw, WorldQueries::GetRotationYFromDirection(toRobot)) >= maxDetectionAngle)
          return false;
        // Both sides are squared. With a range of 10 the limit is 100, and a robot at exactly 10
        // is out. Height counts towards this distance.
        return toRobot.sqrMagnitude() < maxRange * maxRange;
      },
      [&](const Character* c) { return (PositionOf(c) - from).sqrMagnitude(); });
}

// There is no asker to leave out, so where IsEnemy accepts everyone, a robot standing at the
// position can itself be the answer.
Character* CharacterTracker::GetClosestLivingEnemyCharacter(const Vector3& position) const {
  return Closest<Character>(
      _livingCharacters, [](const Character* c) { return IsActive(c) && IsEnemy(c); },
      [&](const Character* c) { return Vector3::Distance(PositionOf(c), position); });
}

FirstPersonMover* CharacterTracker::GetClosestLivingEnemyMindTransferTarget(const Vector3& position) const {
  return Closest<FirstPersonMover>(
      _livingCharacters,
      [](const FirstPersonMover* c) {
        // Uses the team flags and not IsEnemy, so player-team and neutral robots are never
        // targets, whatever the game mode.
        return !c->IsPlayerTeam && !c->IsNeutral && IsActive(c) && c->IsValidMindTransferTarget();
      },
      [&](const FirstPersonMover* c) { return Vector3::Distance(PositionOf(c), position); });
}

Character* CharacterTracker::GetClosestLivingAllyTo(const Character* asker, EnemyType filterByType,
                                                    EnemyType excludeType) const {
  if (asker == nullptr) return nullptr;
  const Vector3 from = PositionOf(asker);
  return Closest<Character>(
      _livingCharacters,
      [&](const Character* c) {
        // EnemyType::None switches off either type condition. With None as the filter and a type
        // to exclude, every ally but those of that type qualifies; the same type given for both
        // leaves nobody.
        return c != asker && c->IsOnSameTeamAndNeutrality(asker) &&
               (filterByType == EnemyType::None || c->CharacterType == filterByType) &&
               (excludeType == EnemyType::None || c->CharacterType != excludeType);
      },
      [&](const Character* c) { return Vector3::Distance(PositionOf(c), from); });
}

int CharacterTracker::GetAlliedCharacterCount(const Character* asker, EnemyType type) const {
  return static_cast<int>(
      std::count_if(_livingCharacters.begin(), _livingCharacters.end(), [&](const engine::Ref<Character>& c) {
        // The type must match exactly; None does not stand for every type here as it does in
        // GetClosestLivingAllyTo.
        return c && c.get() != asker && c->IsOnSameTeamAndNeutrality(asker) && c->CharacterType == type;
      }));
}

Character* CharacterTracker::GetNearestAliveMultiplayerPlayer(const engine::Transform* transform) const {
  if (transform == nullptr) return nullptr;
  const Vector3 from = transform->position();
  // The robot that owns the transform is not left out; if it is living and has an id, its distance
  // is zero.
  return Closest<Character>(
      _livingCharacters, [](const Character* c) { return !PlayFabIDOf(c).empty(); },
      [&](const Character* c) { return Vector3::Distance(PositionOf(c), from); });
}

Character* CharacterTracker::GetClosestLivingCharacterWithCollisionRadius(const Character* asker) const {
  if (asker == nullptr) return nullptr;
  const Vector3 from = PositionOf(asker);
  return Closest<Character>(
      _livingCharacters, [&](const Character* c) { return c != asker && c->CollisionRadius > 0.0f; },
      [&](const Character* c) { return (PositionOf(c) - from).sqrMagnitude(); });
}

Character* CharacterTracker::GetLivingCharacterClosestToPoint(const Vector3& position) const {
  return Closest<Character>(
      _livingCharacters, [](const Character* c) { return c->IsAliveAndNotAIControlled(); },
      [&](const Character* c) { return (PositionOf(c) - position).sqrMagnitude(); });
}

FirstPersonMover* CharacterTracker::GetClosestPlayerAllyRobot(const Vector3& position) const {
  const Character* player = _player.get();
  // Clones qualify here, unlike in GetPlayerAlly, and a robot that is not a FirstPersonMover does
  // not.
  return Closest<FirstPersonMover>(
      _livingCharacters, [&](const FirstPersonMover* c) { return c->IsAlive() && c->IsPlayerTeam && c != player; },
      [&](const FirstPersonMover* c) { return (PositionOf(c) - position).sqrMagnitude(); });
}

FirstPersonMover* CharacterTracker::GetClosestRidableCharacterThatCanBeMounted(FirstPersonMover* rider) const {
  if (rider == nullptr) return nullptr;
  const Vector3 from = PositionOf(rider);
  return Closest<FirstPersonMover>(
      _ridableCharacters,
      [&](const FirstPersonMover* c) {
        // Looked up again although registration already required it, because an entry says only
        // that the component was there at that time.
        const RidableCharacter* ridable = c->GetComponent<RidableCharacter>();
        return ridable != nullptr && ridable->CanBeMountedBy(rider);
      },
      [&](const FirstPersonMover* c) { return Vector3::Distance(PositionOf(c), from); });
}

// The target supplies the viewpoint and the heading, while the asker only decides whose team is
// left out. Distance plays no part: a far robot 2 degrees off beats a near one 5 degrees off.
Character* CharacterTracker::GetEnemyAtClosestAngleYInDirection(const Character* asker, const engine::Transform* target,
                                                                float maxAngle) const {
  if (target == nullptr) return nullptr;
  const Vector3 from = target->position();
  const float ownYaw = target->eulerAngles().y;
  // Each robot's angle is worked out once: outside the cone it measures as
  // infinitely far.
  return Closest<Character>(
      _livingCharacters,
      [&](const Character* c) { return !c->IsOnSameTeam(asker) && c->gameObject()->activeSelf() && !c->IsNeutral; },
      [&](const Character* c) {
        const float angle = AngleDifference(WorldQueries::GetRotationYFromDirection(PositionOf(c) - from), ownYaw);
        // INFINITY is not below the bound of 361, so a robot outside the cone is not chosen even
        // when it is the only one, while every real difference, at most 180, fits under the bound.
        return angle < maxAngle ? angle : INFINITY;
      },
      361.0f);
}

Character* CharacterTracker::GetEnemyAtClosestAngleInDirection(const Character* asker, const engine::Transform* target,
                                                               float maxAngle) const {
  if (target == nullptr) return nullptr;
  const Vector3 from = target->position();
  const Vector3 ownAngles = target->eulerAngles();
  const auto yawDifference = [&](const Character* c) {
    return AngleDifference(WorldQueries::GetRotationYFromDirection(PositionOf(c) - from), ownAngles.y);
  };
  const auto pitchDifference = [&](const Character* c) {
    return AngleDifference(WorldQueries::GetRotationXFromDirection(PositionOf(c) - from), ownAngles.x);
  };
  return Closest<Character>(
      _livingCharacters,
      [&](const Character* c) { return !c->IsOnSameTeam(asker) && c->gameObject()->activeSelf() && !c->IsNeutral; },
      [&](const Character* c) {
        const float yaw = yawDifference(c), pitch = pitchDifference(c);
        // Each axis must be inside the limit by itself, and the sum then ranks the robots. With a
        // limit of 10, yaw 3 and pitch 4 (7) beat yaw 1 and pitch 8 (9), while yaw 0 and pitch 11
        // is out. The largest sum, 360, stays below the bound of 721.
        return yaw < maxAngle && pitch < maxAngle ? yaw + pitch : INFINITY;
      },
      721.0f);
}

FirstPersonMover* CharacterTracker::GetLivingUprightEnemyInDirection(const FirstPersonMover* origin,
                                                                     const FirstPersonMover* ignoreCharacter2,
                                                                     const Vector3& direction, float maxDistance,
                                                                     float maxAngleFromOriginDirection) const {
  if (origin == nullptr) return nullptr;
  const Vector3 from = PositionOf(origin);
  // Only the horizontal heading of the direction is used, so a force that also points up or down
  // selects the same robots.
  const float forceYaw = WorldQueries::GetRotationYFromDirection(direction);
  const auto yawDifference = [&](const FirstPersonMover* c) {
    return AngleDifference(forceYaw, WorldQueries::GetRotationYFromDirection(PositionOf(c) - from));
  };
  return Closest<FirstPersonMover>(
      _livingCharacters,
      [&](const FirstPersonMover* c) {
        // The distance limit is inclusive and the angle limit exclusive. Among the robots that
        // pass, the smallest yaw difference wins, not the nearest robot. A null ignoreCharacter2
        // excludes nobody.
        return c != origin && c != ignoreCharacter2 && !c->HasFallenDown() && !c->IsOnSameTeamAndNeutrality(origin) &&
               Vector3::Distance(PositionOf(c), from) <= maxDistance && yawDifference(c) < maxAngleFromOriginDirection;
      },
      yawDifference);
}

std::vector<FirstPersonMover*> CharacterTracker::GetLivingUprightNonRiderCharactersAround(const Vector3& position,
                                                                                          float range) const {
  std::vector<FirstPersonMover*> result;
  for (Character* c : _livingCharacters) {
    auto* mover = dynamic_cast<FirstPersonMover*>(c);
    if (mover == nullptr || mover->HasFallenDown() || mover->IsRidingOtherCharacter() || !IsActive(mover)) continue;
    // The range is inclusive here but exclusive in GetAllLivingCharactersInRange: at exactly the
    // range a robot is listed by this query and not by that one. Neither leaves out a robot
    // standing at the position itself.
    if (Vector3::Distance(PositionOf(mover), position) <= range) result.push_back(mover);
  }
  return result;
}

std::vector<Character*> CharacterTracker::GetAllLivingCharactersInRange(const Vector3& position, float range) const {
  std::vector<Character*> result;
  for (Character* c : _livingCharacters)
    if (c != nullptr && IsActive(c) && Vector3::Distance(PositionOf(c), position) < range) result.push_back(c);
  return result;
}

// ---- destruction -----------------------------------------------------------

void CharacterTracker::DestroyAllLivingCharacters() {
  // Destruction unregisters robots from the list it would otherwise walk.
  const std::vector<engine::Ref<Character>> living = _livingCharacters;
  // Each reference is tested at its turn, because a robot may have gone by the time the walk
  // reaches it.
  for (const engine::Ref<Character>& c : living)
    if (c) engine::Destroy(c->gameObject());
}

void CharacterTracker::DestroyExistingPlayer() {
  if (Character* player = _player.get()) player->DestroyIfAlive();
}

void CharacterTracker::DestroyExistingPlayerAlly() {
  Character* ally = GetPlayerAlly();
  // The session is reached through the robot's entity, so a detached or dead ally ends the call
  // here.
  if (ally == nullptr || !ally->IsAttachedAndAlive()) return;
  engine::net::NetSession& session = ally->entity()->session();
  if (session.IsSinglePlayer()) {
    // Detached first, while the robot still exists to supply its entity; only then is its object
    // destroyed.
    session.Detach(ally->entity());
    engine::Destroy(ally->gameObject());
  } else if (session.IsServer()) {
    // The server removes the robot through the session. A peer that is neither server nor single
    // player does nothing.
    session.Destroy(ally->entity());
  }
}
