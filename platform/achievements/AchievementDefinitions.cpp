// The achievement definitions file: a JSON array of entries, each naming its
// kind ("Kind") with the base fields and the kind's parameters beside them.
// Enumerations are written as their numbers.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/GameplayAchievementManager.h"
#include "platform/achievements/AchievementKinds.h"

namespace {

using Json = nlohmann::json;

// Copies one field out of an entry. A missing key or a null leaves value untouched, so the default
// set by the achievement's class stands. A value of the wrong JSON type makes get throw, and
// ParseDefinitions turns that into an error for the whole entry.
template <class T>
void read(const Json& entry, const char* key, T& value) {
  const auto found = entry.find(key);
  if (found == entry.end() || found->is_null()) return;
  // Decided at compile time, so each T compiles just the branch it needs; an enumeration goes
  // through int, so 2 in the file becomes the enumerator with value 2.
  if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(found->get<int>());
  } else {
    value = found->get<T>();
  }
}

// Replaces the whole list instead of adding to it. A missing key or a non-array keeps the default
// list, while an empty array empties it. An item that is not a number throws halfway, but the
// half-filled object is then dropped with its entry.
template <class E>
void readEnums(const Json& entry, const char* key, std::vector<E>& values) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_array()) return;
  values.clear();
  for (const Json& item : *found) values.push_back(static_cast<E>(item.get<int>()));
}

using Maker = std::function<std::shared_ptr<GameplayAchievement>(const Json&)>;

// K is named by the caller and F is deduced from the lambda. The result hides K behind the base
// class pointer, which lets one table hold makers for different kinds.
template <class K, class F>
Maker maker(F parameters) {
  // The lambda is captured by copy because the maker outlives this call inside the static table.
  return [parameters](const Json& entry) -> std::shared_ptr<GameplayAchievement> {
    auto kind = std::make_shared<K>();
    parameters(*kind, entry);
    return kind;
  };
}

// For kinds without parameters of their own; the entry is ignored here and its base fields are
// still read by ParseDefinitions.
template <class K>
Maker plain() {
  return [](const Json&) -> std::shared_ptr<GameplayAchievement> { return std::make_shared<K>(); };
}

// Built once, on the first lookup, so it does not depend on the initialization order of other
// statics. The keys must equal the text of "Kind" exactly, letter case included; a new kind needs
// a row here before a file can use it.
const std::map<std::string, Maker>& makers() {
  static const std::map<std::string, Maker> table = {
      {"BeatLevelWithoutKillingAnyone", plain<BeatLevelWithoutKillingAnyone>()},
      {"BeatStoryChaperOnDifficultyAchievement",
       maker<BeatStoryChaperOnDifficultyAchievement>([](auto& k, const Json& e) {
         read(e, "TargetDifficulty", k.TargetDifficulty);
         read(e, "TriggerForMetagameProgress", k.TriggerForMetagameProgress);
         read(e, "LevelIDForLastMeasurement", k.LevelIDForLastMeasurement);
       })},
      {"CompleteChallengeAchievement",
       maker<CompleteChallengeAchievement>([](auto& k, const Json& e) { read(e, "ChallengeID", k.ChallengeID); })},
      {"DieInEndlessModeAchievement", maker<DieInEndlessModeAchievement>([](auto& k, const Json& e) {
         read(e, "MatchesNumLevelsWon", k.MatchesNumLevelsWon);
       })},
      {"EmoteResponseAchievement", maker<EmoteResponseAchievement>([](auto& k, const Json& e) {
         read(e, "ValidEmoteIDs", k.ValidEmoteIDs);
         read(e, "MaxDistance", k.MaxDistance);
         read(e, "MaxTime", k.MaxTime);
       })},
      {"FoundWarCubesAchievement", plain<FoundWarCubesAchievement>()},
      {"GetEveryUpgradeAchievement", plain<GetEveryUpgradeAchievement>()},
      {"GetRepeatableUpgradeAchievement", maker<GetRepeatableUpgradeAchievement>([](auto& k, const Json& e) {
         read(e, "TargetUpgrade", k.TargetUpgrade);
         read(e, "TargetLevel", k.TargetLevel);
       })},
      {"HitGarbageOnGroundAchievement", maker<HitGarbageOnGroundAchievement>([](auto& k, const Json& e) {
         read(e, "NumAttackIDsToTrigger", k.NumAttackIDsToTrigger);
         read(e, "WaitBeforeResettingAttackIDs", k.WaitBeforeResettingAttackIDs);
       })},
      {"KillAllGarbageBotsAchievement", plain<KillAllGarbageBotsAchievement>()},
      {"KillCloneAchievement", plain<KillCloneAchievement>()},
      {"KillEnemiesWithWeaponAchievement", maker<KillEnemiesWithWeaponAchievement>([](auto& k, const Json& e) {
         readEnums(e, "DamageTypes", k.DamageTypes);
         read(e, "OnlyEnemyCategory", k.OnlyEnemyCategory);
         read(e, "RequireJetpacking", k.RequireJetpacking);
       })},
      {"KillEnemyInMidAirAchievement", maker<KillEnemyInMidAirAchievement>([](auto& k, const Json& e) {
         read(e, "DistanceAboveGround", k.DistanceAboveGround);
         readEnums(e, "DamageTypes", k.DamageTypes);
       })},
      {"MindTransferIntoEnemyAchievement",
       maker<MindTransferIntoEnemyAchievement>([](auto& k, const Json& e) { read(e, "TargetType", k.TargetType); })},
      {"OneAttackManyDeathsAchievement",
       maker<OneAttackManyDeathsAchievement>([](auto& k, const Json& e) { read(e, "NumDeaths", k.NumDeaths); })},
      {"ReachEndlessModeTierAchievement", maker<ReachEndlessModeTierAchievement>([](auto& k, const Json& e) {
         read(e, "TargetTier", k.TargetTier);
         read(e, "IsCoopAchievement", k.IsCoopAchievement);
       })},
      {"SecondPlaceInLastBotStandingAchievement", plain<SecondPlaceInLastBotStandingAchievement>()},
      {"SimpleEventAchievement",
       maker<SimpleEventAchievement>([](auto& k, const Json& e) { read(e, "TargetEvent", k.TargetEvent); })},
      {"WinLastBotStandingGame", plain<WinLastBotStandingGame>()},
      {"WinLevelWithOneLegAchievement",
       maker<WinLevelWithOneLegAchievement>([](auto& k, const Json& e) { read(e, "NumLevels", k.NumLevels); })},
  };
  return table;
}

}  // namespace

// Returns the entries that could be read, in file order, and appends one message to errors for
// each that could not. One bad entry does not cost the others, and errors is not cleared first.
std::vector<std::shared_ptr<GameplayAchievement>> GameplayAchievementManager::ParseDefinitions(
    const std::string& text, std::vector<std::string>& errors) {
  std::vector<std::shared_ptr<GameplayAchievement>> list;
  // With exceptions switched off, malformed text yields a discarded value, which is not an array
  // either, so the next check covers both cases.
  const Json document = Json::parse(text, nullptr, false);
  if (!document.is_array()) {
    errors.push_back("the achievement definitions are not a JSON array");
    return list;
  }
  for (std::size_t i = 0; i < document.size(); ++i) {
    const Json& entry = document[i];
    try {
      if (!entry.is_object()) throw std::runtime_error("not an object");
      // A missing "Kind" gives an empty string and ends as an unknown kind below; a "Kind" that is
      // not a string throws here.
      const std::string kind = entry.value("Kind", std::string());
      const auto make = makers().find(kind);
      if (make == makers().end()) throw std::runtime_error("unknown kind \"" + kind + "\"");
      // The maker creates the object and reads the kind's own parameters; the base fields follow
      // for all kinds alike.
      std::shared_ptr<GameplayAchievement> achievement = make->second(entry);
      read(entry, "AchievementID", achievement->AchievementID);
      // The ID is the one base field an entry must have; the others keep their defaults when
      // absent.
      if (achievement->AchievementID.empty()) throw std::runtime_error("no AchievementID");
      read(entry, "Name", achievement->Name);
      read(entry, "Description", achievement->Description);
      read(entry, "SteamAchievementID", achievement->SteamAchievementID);
      read(entry, "XboxAchievementID", achievement->XboxAchievementID);
      read(entry, "PS4AchievementID", achievement->PS4AchievementID);
      read(entry, "GPGSAchievementID", achievement->GPGSAchievementID);
      read(entry, "IOSAchievementID", achievement->IOSAchievementID);
      read(entry, "Image", achievement->Image);
      read(entry, "TargetProgress", achievement->TargetProgress);
      read(entry, "IsHidden", achievement->IsHidden);
      read(entry, "IsAvailableOnConsoles", achievement->IsAvailableOnConsoles);
      read(entry, "IsHiddenUntilMultiplayerIsAvailable", achievement->IsHiddenUntilMultiplayerIsAvailable);
      read(entry, "IsHiddenUntilChapter5Released", achievement->IsHiddenUntilChapter5Released);
      // Added last, so an entry that throws at an earlier step leaves nothing in the list.
      list.push_back(std::move(achievement));
    } catch (const std::exception& failure) {
      // The index counts from zero: a third entry without an ID reports "entry 2: no
      // AchievementID". The JSON library's exceptions derive from std::exception and arrive here
      // too.
      errors.push_back("entry " + std::to_string(i) + ": " + failure.what());
    }
  }
  return list;
}
