/*
 * Reads the level tables, decides which level is played next, builds it and takes it down again.
 * The game mode picks one set of level descriptions, the choosing methods store a level id in the
 * game data, and SpawnCurrentLevel turns that id into a level root, enemies and a LevelSpawned
 * event. A level that cannot be built or is ruled out is excluded and another one is picked.
 * Initialize has to run before the table sets are used. Spawning spreads over several frames when
 * isAsync is set and adds no waits of its own otherwise.
 */
#include "flow/levels/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <exception>
#include <future>
#include <unordered_map>

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/ArenaLiftManager.h"
#include "arena/JumpPad.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledTemplate.h"
#include "core/VersionNumberManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/ExportedChallengeLevel.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "engine/ui/Sprite.h"
#include "flow/GameModeManager.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "flow/levels/LevelTableNames.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelJsonText.h"
#include "levels/triggers/Checkpoints.h"
#include "levels/triggers/SectionMember.h"
#include "modes/ArenaCoopManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/LoadingScreen.h"
#include "ui/settings/SettingsManager.h"

namespace {

// --- Reading the tables ---

std::string_view trim(std::string_view text) {
  // The cast matters: std::isspace has undefined behaviour for a negative char, which a byte above
  // 127 can be.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // The result is a view into the caller's text and lives no longer than that text.
  return text;
}

// Indexed by column number minus one, so the order must match the cell order in
// parseLevelSpreadSheetText: cells[4] is column 5, "enemy count".
constexpr const char* kColumnNames[] = {"level id",
                                        "difficulty tier",
                                        "template name",
                                        "enemy type",
                                        "enemy count",
                                        "progress trigger",
                                        "tags",
                                        "first level if progress reached",
                                        "level-editor difficulty index"};

[[noreturn]] void tableError(const std::string& resource, std::size_t line, std::size_t column,
                             const std::string& message) {
  std::string text = "Level table \"" + resource + "\" line " + std::to_string(line);
  if (column > 0) text += ", column " + std::to_string(column) + " (" + kColumnNames[column - 1] + ")";
  throw LevelTableError(text + ": " + message);
}

// Turns a name parser's empty answer into a LevelTableError that quotes the cell, so callers get a
// valid enum value or an exception. The word in kind only completes the message.
template <class E>
E parseEnum(std::optional<E> (*parse)(std::string_view), std::string_view cell, const std::string& resource,
            std::size_t line, std::size_t column, const char* kind) {
  const std::optional<E> value = parse(cell);
  if (!value) tableError(resource, line, column, "\"" + std::string(cell) + "\" names no " + kind);
  return *value;
}

// Accepts a cell only when all of it is one 32-bit integer. "12" and "-1" pass, while "12x" stops
// before the end, a value too large reports a range error and an empty cell is refused.
std::int32_t parseInteger(std::string_view cell, const std::string& resource, std::size_t line, std::size_t column) {
  std::int32_t value = 0;
  const char* end = cell.data() + cell.size();
  const auto [ptr, error] = std::from_chars(cell.data(), end, value);
  if (cell.empty() || error != std::errc() || ptr != end)
    tableError(resource, line, column, "\"" + std::string(cell) + "\" is not an integer");
  return value;
}

bool containsTag(const LevelDescription& level, LevelTags tag) { return level.HasTag(tag); }

// Keeps the levels carrying `only` (when not None) and drops those carrying
// `exclude` (when not None).
LevelManager::LevelList filterByTags(const LevelManager::LevelList& levels, LevelTags only, LevelTags exclude) {
  // The result holds the same shared descriptions as the input, in the same order. A level that
  // carries both tags is dropped.
  LevelManager::LevelList result;
  result.reserve(levels.size());
  for (const auto& level : levels) {
    if (only != LevelTags::None && !containsTag(*level, only)) continue;
    if (exclude != LevelTags::None && containsTag(*level, exclude)) continue;
    result.push_back(level);
  }
  return result;
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Searches again from the start after each cut until none is left, so text that only joins up
// through a cut goes too. The match is case-sensitive: "AbcCoop" becomes "Abc", "Abccoop" stays.
std::string withoutCoop(std::string id) {
  for (std::size_t at = id.find("Coop"); at != std::string::npos; at = id.find("Coop")) id.erase(at, 4);
  return id;
}

// Points into the data manager and owns nothing; null when there is no manager, which callers have
// to test.
GameData* currentGameData() {
  GameDataManager* data = GameDataManager::Instance();
  return data != nullptr ? &data->getCurrentGameData() : nullptr;
}

// --- Level-editor data tests ---

bool matchesDifficulty(const LevelEditorLevelObject& object, int difficultyIndex) {
  // An object without inspector values belongs to no difficulty group, so it never counts for any
  // index.
  if (!object.CustomInspectorIntValues) return false;
  for (const auto& value : *object.CustomInspectorIntValues)
    if (value && value->FieldName == "DifficultyGroupIndex" && value->Value == difficultyIndex) return true;
  return false;
}

bool hasRiderType(const LevelEditorLevelObject& object, int riderType) {
  if (!object.CustomInspectorIntValues) return false;
  for (const auto& value : *object.CustomInspectorIntValues)
    if (value && value->FieldName == "RiderType" && value->Value == riderType) return true;
  return false;
}

// Gives an empty view when the entry or its name is absent, so name comparisons simply fail. The
// view points into the object and must not outlive it.
std::string_view displayName(const LevelEditorLevelObject& object) {
  return object.LevelObjectEntry && object.LevelObjectEntry->DisplayName
             ? std::string_view(*object.LevelObjectEntry->DisplayName)
             : std::string_view();
}

// Searches an object and everything below it for one kind of enemy at one difficulty. With
// infantry set it looks for FleetAnalysisBot3, as rider or by name; otherwise it looks for the
// names listed in the loop.
bool treeHas(const LevelEditorLevelObject& object, int difficultyIndex, bool infantry) {
  if (matchesDifficulty(object, difficultyIndex)) {
    const std::string_view name = displayName(object);
    if (infantry) {
      if (hasRiderType(object, static_cast<int>(EnemyType::FleetAnalysisBot3)) || name == "FleetAnalysisBot3")
        return true;
    } else {
      for (const std::string_view deflecting : {"Sword3", "Sword4", "Sword5", "Bow3", "Bow4", "FleetAnalysisBot4"})
        if (name == deflecting) return true;
    }
  }
  // Children are searched even when the parent is in another difficulty group, because each object
  // is matched by its own DifficultyGroupIndex and inherits nothing.
  for (const auto& child : object.Children)
    if (child && treeHas(*child, difficultyIndex, infantry)) return true;
  return false;
}

}  // namespace

// --- Tables ---

void LevelManager::Initialize() {
  // The cached answers below depend on descriptions found through these sets, so both caches are
  // emptied whenever the tables are read again. The tie-break starts on the side of level files.
  parseLevelSpreadSheets();
  _tieBreakToWorkshopLevel = true;
  _deflectorsByTemplate.clear();
  _infantryByTemplate.clear();
}

// Parses tab-separated rows into levels. A row with an id starts a level, and a row with an empty
// first cell adds to the level above it. So a row for "A" with one enemy type, followed by a row
// with no id and a second type, gives one level with two EnemyCounts entries. The first bad cell
// throws and no levels are returned.
LevelManager::LevelList LevelManager::parseLevelSpreadSheetText(std::string_view text, const std::string& resource) {
  LevelList levels;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  std::vector<std::string_view> cells;
  while (start <= text.size()) {
    // The last line needs no newline at its end: the rest of the text is taken as the line.
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (lineNumber == 1) continue;  // the header
    // A line holding nothing but tabs counts as blank too, since trim removes tabs.
    if (trim(line).empty()) {
      if (end == text.size()) break;
      continue;
    }
    // The cells are views into the text, and the vector is reused from row to row. Trimming each
    // cell also removes the carriage return that Windows line ends leave in the last one.
    cells.clear();
    for (std::size_t cellStart = 0;;) {
      const std::size_t tab = line.find('\t', cellStart);
      cells.push_back(
          trim(line.substr(cellStart, tab == std::string_view::npos ? std::string_view::npos : tab - cellStart)));
      // The cell after the last tab is stored before the loop ends, so "a\tb\t" gives three cells,
      // the third one empty.
      if (tab == std::string_view::npos) break;
      cellStart = tab + 1;
    }
    // The first seven columns have to be present, though they may be empty. Columns 8 and 9 are
    // optional and are read only after a size test.
    if (cells.size() < 7)
      tableError(resource, lineNumber, 0, "a row needs at least 7 cells, this one has " + std::to_string(cells.size()));

    if (!cells[0].empty()) {
      auto level = std::make_shared<LevelDescription>();
      level->LevelID = std::string(cells[0]);
      // Table levels start at -1, unlike the 0 of a fresh LevelDescription, so that the
      // configuration is chosen by tier unless column 9 names one.
      level->LevelEditorDifficultyIndex = -1;
      levels.push_back(std::move(level));
    } else if (levels.empty()) {
      // The row is passed over before its other cells are read, so a bad value in it raises no
      // error.
      continue;  // a continuation before the first level
    }
    // From here on a continuation row works on the last level. Its filled cells replace the tier,
    // the template and the progress values, while enemies and tags are added to those already
    // there.
    LevelDescription& level = *levels.back();
    if (!cells[1].empty())
      level.DifficultyTier =
          parseEnum(&LevelTableNames::ParseDifficultyTier, cells[1], resource, lineNumber, 2, "difficulty tier");
    if (!cells[2].empty()) level.TemplateName = std::string(cells[2]);
    if (!cells[3].empty()) {
      EnemyCount count;
      count.EnemyType = parseEnum(&LevelTableNames::ParseEnemyType, cells[3], resource, lineNumber, 4, "enemy type");
      // A count without an enemy type is ignored, but a type without a count is an error.
      if (cells[4].empty()) tableError(resource, lineNumber, 5, "an enemy type needs a count");
      count.Count = parseInteger(cells[4], resource, lineNumber, 5);
      level.EnemyCounts.push_back(count);
    }
    if (!cells[5].empty())
      level.ProgressTrigger =
          parseEnum(&LevelTableNames::ParseMetagameProgress, cells[5], resource, lineNumber, 6, "story progress");
    if (!cells[6].empty()) {
      const std::string_view tags = cells[6];
      for (std::size_t tagStart = 0;;) {
        const std::size_t comma = tags.find(',', tagStart);
        const std::string_view piece =
            trim(tags.substr(tagStart, comma == std::string_view::npos ? std::string_view::npos : comma - tagStart));
        // Two commas in a row, or one at the end, leave an empty piece: "A," gives "A" and then an
        // empty tag, which is an error.
        if (piece.empty()) tableError(resource, lineNumber, 7, "empty tag in \"" + std::string(tags) + "\"");
        level.LevelTags.push_back(parseEnum(&LevelTableNames::ParseLevelTag, piece, resource, lineNumber, 7, "tag"));
        if (comma == std::string_view::npos) break;
        tagStart = comma + 1;
      }
    }
    if (cells.size() > 7 && !cells[7].empty())
      level.FirstLevelIfProgressReached =
          parseEnum(&LevelTableNames::ParseMetagameProgress, cells[7], resource, lineNumber, 8, "story progress");
    if (cells.size() > 8 && !cells[8].empty())
      level.LevelEditorDifficultyIndex = parseInteger(cells[8], resource, lineNumber, 9);
    if (end == text.size()) break;
  }
  return levels;
}

LevelManager::LevelList LevelManager::parseLevelSpreadSheet(const std::string& resourceName) {
  std::optional<std::string> text;
  // Both ways a read can fail, a resource error and an absent resource, become LevelTableError, so
  // readTable needs to catch just one type.
  try {
    text = engine::Resources::TryLoadText(resourceName);
  } catch (const engine::ResourceError& error) {
    throw LevelTableError("Level table \"" + resourceName + "\": " + error.what());
  }
  if (!text) throw LevelTableError("Level table \"" + resourceName + "\" is missing");
  return parseLevelSpreadSheetText(*text, resourceName);
}

// A table that fails is logged and gives an empty set, so one bad cell costs that table all its
// levels but leaves the other tables usable.
LevelManager::LevelList LevelManager::readTable(const std::string& resourceName) const {
  try {
    return parseLevelSpreadSheet(resourceName);
  } catch (const LevelTableError& error) {
    engine::Debug::LogError(error.what());
    return {};
  }
}

void LevelManager::parseLevelSpreadSheets() {
  _storyModeLevels = readTable(PathUnderAssets);
  _endlessLevels = readTable(EndlessPathUnderAssets);
  // The Twitch set shares its descriptions with the endless set instead of reading a table, so it
  // has to be rebuilt after _endlessLevels.
  _twitchLevels.clear();
  for (const auto& level : _endlessLevels)
    if (!level->HasTag(LevelTags::NoTwitch)) _twitchLevels.push_back(level);
  _multiplayer1v1Levels = readTable(Multiplayer1v1PathUnderAssets);
  _battleRoyaleLevels = readTable(BattleRoyalePathUnderAssets);
  const LevelList challengeTable = readTable(ChallengePathUnderAssets);
  _challengeLevels.clear();
  // The challenge sets need the challenge manager's definitions at this moment. Without it the map
  // stays empty, and getLevelDescriptions later throws for modes with custom challenge levels.
  if (const ChallengeManager* challenges = ChallengeManager::Instance()) {
    // Challenges that use the endless levels get no entry here.
    for (const ChallengeDefinition& challenge : challenges->Challenges)
      if (!challenge.UseEndlessLevels)
        _challengeLevels[challenge.ChallengeID] = filterChallengeLevels(challengeTable, challenge.ChallengeID);
  }
}

// A level belongs to a challenge when its id contains the challenge id in any letter case, so
// "bow" takes "ArenaBow2". One level can therefore land in several challenges, and an empty
// challenge id matches all levels.
LevelManager::LevelList LevelManager::filterChallengeLevels(const LevelList& levels, const std::string& challengeID) {
  const std::string needle = lowerCase(challengeID);
  LevelList result;
  for (const auto& level : levels)
    if (lowerCase(level->LevelID).find(needle) != std::string::npos) result.push_back(level);
  return result;
}

// --- Level sets and lookups ---

const LevelManager::LevelList* LevelManager::getLevelDescriptions() const {
  // The order of these tests decides when more than one holds for a mode, so a new mode's test has
  // to go in the right place. The result points to a set kept elsewhere and is null in the level
  // editor; a mode that no test covers throws LevelSetError.
  if (GameModeManager::UsesChallengeModeCustomLevels()) {
    const ChallengeManager* challenges = ChallengeManager::Instance();
    // A coop challenge plays the levels of the challenge whose id is the same without "Coop".
    const std::string key = withoutCoop(challenges != nullptr ? challenges->GetCurrentChallengeID() : std::string());
    const auto found = _challengeLevels.find(key);
    if (found == _challengeLevels.end()) throw LevelSetError("No levels defined for challenge: " + key);
    return &found->second;
  }
  if (GameModeManager::Is(GameMode::Story)) return &_storyModeLevels;
  if (GameModeManager::IsLevelPlaytest()) return &WorkshopLevelManager::GetPlaytestLevels();
  if (GameModeManager::UsesEndlessModeLevels()) return &_endlessLevels;
  if (GameModeManager::IsTwitchMode()) return &_twitchLevels;
  if (GameModeManager::UsesWorkshopChallengeLevels()) {
    const WorkshopChallengeManager* workshop = WorkshopChallengeManager::Instance();
    return &*workshop->GetWorkshopChallengeLevels();
  }
  if (GameModeManager::IsMultiplayerDuel()) return &_multiplayer1v1Levels;
  if (GameModeManager::IsBattleRoyale()) return &_battleRoyaleLevels;
  if (GameModeManager::IsInLevelEditor()) return nullptr;
  throw LevelSetError("getLevelDescriptions does not support game mode " +
                      std::string(GameModeName(GameModeManager::CurrentMode())));
}

// Looks in the current mode's set first and then, under conditions, among the workshop levels.
// Null means not found or no set for this mode; the LevelSetError of getLevelDescriptions passes
// through to the caller.
std::shared_ptr<LevelDescription> LevelManager::GetLevelWithID(const std::string& levelID) const {
  // The waiting room is looked up in the endless table whatever the mode, so it is found even when
  // the mode's own set lacks it.
  const LevelList* set = levelID == "CoopWaitingRoom" ? &_endlessLevels : getLevelDescriptions();
  if (set == nullptr) return nullptr;
  for (const auto& level : *set)
    if (level->LevelID == levelID || (!level->GeneratedUniqueID.empty() && level->GeneratedUniqueID == levelID))
      return level;
  // The workshop list is searched only when workshop levels are mixed into endless mode or the
  // last spawned level came from there, as its "workshop-" prefix tells. The list includes
  // unsubscribed levels, so a level in play can still be found after its subscription ends.
  const std::string& last = GetLastSpawnedLevelID();
  if (!GameModeManager::UsesWorkshopLevelsInEndlessMode() && (last.empty() || !last.starts_with("workshop-")))
    return nullptr;
  for (const auto& level : WorkshopLevelManager::GetAllWorkShopEndlessLevelsIncludingUnsubscribed())
    if (level->LevelID == levelID) return level;
  return nullptr;
}

std::string LevelManager::GetCurrentLevelID() const {
  GameDataManager* data = GameDataManager::Instance();
  return data != nullptr ? data->GetCurrentLevelID() : std::string();
}

// The pointer owns nothing and is good only while some list still holds the level. Code that keeps
// the description across a wait, as SpawnCurrentLevel does, needs the shared pointer.
const LevelDescription* LevelManager::GetCurrentLevelDescription() const {
  return GetLevelWithID(GetCurrentLevelID()).get();
}

int LevelManager::CountOfLevelsInSet() const {
  const LevelList* set = getLevelDescriptions();
  return set != nullptr ? static_cast<int>(set->size()) : 0;
}

bool LevelManager::IsOnLastLevelsInSet() const {
  const LevelList* set = getLevelDescriptions();
  // Compares with the level that was last spawned, not with the current id, which PickNextLevel
  // may already have moved on.
  return set != nullptr && !set->empty() && set->back()->LevelID == GetLastSpawnedLevelID();
}

bool LevelManager::IsCurrentLevelPlayfabHosted() const {
  const LevelDescription* level = GetCurrentLevelDescription();
  return level != nullptr && level->IsPlayfabHostedLevel;
}

std::shared_ptr<engine::Sprite> LevelManager::GetPreviewSpriteForCurrentLevel() const {
  const LevelDescription* level = GetCurrentLevelDescription();
  // A level that comes from a file alone has no template name and so no thumbnail here.
  if (level == nullptr || level->TemplateName.empty()) return nullptr;
  return engine::Sprite::LoadFromResource("Data/LevelEditorLevels/" + level->TemplateName + "_thumbnail.png");
}

// Looks at the battle royale table directly, so unlike GetLevelWithID it works in any mode and
// never throws LevelSetError.
bool LevelManager::HasBattleRoyaleLevelWithID(const std::string& levelID) const {
  return std::any_of(_battleRoyaleLevels.begin(), _battleRoyaleLevels.end(),
                     [&](const auto& level) { return level->LevelID == levelID; });
}

// --- Choosing the next level ---

int LevelManager::GetNumberOfLevelsWon() const {
  // Coop counts its wins in its own manager. The number feeds the choice of the next difficulty
  // tier, where a missing manager counts as 0 wins.
  if (GameModeManager::IsCoop()) {
    const ArenaCoopManager* coop = ArenaCoopManager::Instance();
    return coop != nullptr ? coop->GetNumberOfLevelsWon() : 0;
  }
  GameDataManager* data = GameDataManager::Instance();
  return data != nullptr ? data->GetNumberOfLevelsWon() : 0;
}

void LevelManager::MarkCurrentLevelAsWon() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  const LevelDescription* level = GetCurrentLevelDescription();
  // The win is still marked when the description cannot be found, only with an empty template
  // name.
  data->MarkCurrentLevelAsWon(level != nullptr ? level->TemplateName : std::string());
}

// Chooses a level id by the rule of the current mode and stores it as the current level. It spawns
// nothing. A LevelSetError from the sets or the random draw reaches the caller.
void LevelManager::PickNextLevel(LevelTags only, LevelTags exclude) {
  std::string next;
  if (GameModeManager::PicksLevelsRandomly()) {
    next = GetRandomLevelID(only, exclude);
  } else if (GameModeManager::IsLevelPlaytest()) {
    const LevelList& playtest = WorkshopLevelManager::GetPlaytestLevels();
    // A playtest plays the first level of its set each time.
    if (!playtest.empty()) next = playtest.front()->LevelID;
  } else if (GameModeManager::GetsNextLevelBasedOnSequentialLevelID()) {
    next = getLevelIDAfterCurrentLevel();
  } else if (GameModeManager::PicksRandomEndlessLevelsBasedOnDifficultyTier()) {
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    const DifficultyTier tier =
        tiers != nullptr ? tiers->GetNextLevelDifficultyTier(GetNumberOfLevelsWon()) : DifficultyTier::None;
    next = getRandomLeastPlayedLevelIDInTier(tier, only, exclude);
  }
  // No choice, such as after the last level of a sequence, leaves the current level id as it was.
  // Callers have to compare ids to notice, as excludeAndPickAnother does.
  if (next.empty()) return;
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  // Story mode keeps the visible sections when the same level is chosen again; every other choice
  // starts with them reset. The comparison has to come before the new id is stored.
  if (!(GameModeManager::Is(GameMode::Story) && next == data->GetCurrentLevelID())) data->ResetSectionsVisible();
  data->SetCurrentLevelID(next);
}

// Modes with difficulty tiers and modes with a fixed sequence are handed to their own rule first;
// the rest draw from the filtered set. The tier and sequence paths can return an empty id, while
// the plain draw throws when no level is left.
std::string LevelManager::GetRandomLevelID(LevelTags only, LevelTags exclude) {
  if (GameModeManager::PicksRandomEndlessLevelsBasedOnDifficultyTier()) {
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    const DifficultyTier tier =
        tiers != nullptr ? tiers->GetNextLevelDifficultyTier(GetNumberOfLevelsWon()) : DifficultyTier::None;
    return getRandomLeastPlayedLevelIDInTier(tier, only, exclude);
  }
  if (GameModeManager::GetsNextLevelBasedOnSequentialLevelID()) return getLevelIDAfterCurrentLevel();
  const LevelList* set = getLevelDescriptions();
  LevelList candidates = set != nullptr ? filterByTags(*set, only, exclude) : LevelList();
  // Battle royale keeps only the hosted levels unless the standard ones are to be included. A draw
  // for the waiting room is exempt from this.
  if (GameModeManager::IsBattleRoyale() && only != LevelTags::WaitingRoom &&
      !PlayfabLevelDownloadManager::ShouldIncludeStandardLBSLevels())
    std::erase_if(candidates, [](const auto& level) { return !level->IsPlayfabHostedLevel; });
  if (candidates.empty()) throw LevelSetError("LevelManager.GetRandomLevelID failed. Number of levels found is 0");
  if (candidates.size() == 1) return candidates.front()->LevelID;
  // Uniformly among the candidates whose id differs from the last spawned
  // level's: the same odds as drawing again until it differs, without the
  // endless loop when every candidate shares that id (then the first).
  const std::string& last = GetLastSpawnedLevelID();
  // Holds positions in candidates, not levels. With ids A, B, C and A spawned last it holds 1 and
  // 2, and the draw is between B and C.
  std::vector<std::size_t> different;
  different.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i]->LevelID != last) different.push_back(i);
  if (different.empty()) return candidates.front()->LevelID;
  // The upper bound is taken as exclusive, which keeps the pick inside the list.
  const int pick = engine::Random::Range(0, static_cast<int>(different.size()));
  return candidates[different[static_cast<std::size_t>(pick)]]->LevelID;
}

// Returns the id that follows the current level in the set, or an empty id at the end of the set
// or when the current level is unknown.
std::string LevelManager::getLevelIDAfterCurrentLevel() const {
  const LevelList* set = getLevelDescriptions();
  if (set == nullptr || set->empty()) return {};
  // A multiplayer server counts on from the level it really spawned; everyone else goes by the id
  // in the game data.
  std::string id = GameModeManager::IsMultiplayer() && engine::net::Network::IsServer() ? GetLastSpawnedLevelID()
                                                                                        : GetCurrentLevelID();
  // Before the first level, and out of the waiting room, the sequence starts at the top.
  if (id.empty() || id == "CoopWaitingRoom") return set->front()->LevelID;
  const std::shared_ptr<LevelDescription> current = GetLevelWithID(id);
  if (current == nullptr) return {};
  // Finds the level by shared pointer, which works because GetLevelWithID returns an element of
  // this same set. A level from outside it, such as a workshop one, is not found and leads to the
  // first level. In a set of three, position 1 gives 2, and position 2 gives 3, which is past the
  // end.
  const auto found = std::find(set->begin(), set->end(), current);
  const std::size_t next = found == set->end() ? 0 : static_cast<std::size_t>(found - set->begin()) + 1;
  if (next >= set->size()) return {};
  return (*set)[next]->LevelID;
}

// Workshop levels of the tier come first, followed by the mode's own. The setting for workshop
// levels only takes effect when the tier has at least one, so a tier without workshop levels still
// offers the built-in ones.
LevelManager::LevelList LevelManager::getAllLevelsFilteredByDifficulty(DifficultyTier tier) const {
  LevelList result;
  if (GameModeManager::UseWorkshopLevelsInEndless()) {
    for (const auto& level : WorkshopLevelManager::GetWorkshopEndlessLevels())
      if (level->DifficultyTier == tier) result.push_back(level);
    const SettingsManager* settings = SettingsManager::Instance();
    if (settings != nullptr && settings->GetWorkshopInEndlessPolicy() == WorkshopinEndlessPolicy::OnlyWorkshop &&
        !result.empty())
      return result;
  }
  if (const LevelList* set = getLevelDescriptions())
    for (const auto& level : *set)
      if (level->DifficultyTier == tier) result.push_back(level);
  return result;
}

// Draws at random among the levels of the tier with the lowest play score. A drawn level that a
// rule forbids is added to the excluded list and the choice is made afresh. Returns an empty id
// when the tier has nothing left.
std::string LevelManager::getRandomLeastPlayedLevelIDInTier(DifficultyTier tier, LevelTags only, LevelTags exclude) {
  GameData* data = currentGameData();
  for (;;) {
    // Built anew on each round, and the exclusion test below then drops what the round before
    // rejected. That is what brings the loop to an end.
    const LevelList candidates = filterByTags(getAllLevelsFilteredByDifficulty(tier), only, exclude);
    // The wins are counted once per pick, not once per candidate.
    std::unordered_map<std::string_view, int> winsByID;
    // Both maps key on views into the game data's strings, so they must not be kept beyond this
    // round.
    std::unordered_map<std::string_view, int> winsByTemplate;
    if (data != nullptr) {
      for (const std::string& id : data->LevelIDsBeatenThisPlaythrough) ++winsByID[id];
      for (const std::string& name : data->LevelTemplatesBeatenThisPlaythrough) ++winsByTemplate[name];
    }
    const auto count = [](const std::unordered_map<std::string_view, int>& map, const std::string& key) {
      const auto found = map.find(key);
      return found == map.end() ? 0 : found->second;
    };
    // Level files and other levels tie separately, so that a tie between the two kinds can be
    // settled in turns.
    LevelList lowestFiles;
    LevelList lowestOthers;
    int lowest = 0;
    bool any = false;
    for (const auto& level : candidates) {
      if (data != nullptr && std::find(data->LevelIDsExcludedThisGame.begin(), data->LevelIDsExcludedThisGame.end(),
                                       level->LevelID) != data->LevelIDsExcludedThisGame.end())
        continue;
      const int wins = count(winsByID, level->LevelID);
      // Wins of the level itself weigh 100 and wins of its template 1. A level never won whose
      // template was won 3 times scores 3, and one won once with its template won once scores 101,
      // so the first is taken. Without a template the level's own wins stand in: 2 wins give 202.
      const int score = 100 * wins + (level->TemplateName.empty() ? wins : count(winsByTemplate, level->TemplateName));
      // A lower score throws away everything gathered so far. The flag is needed because the
      // starting value 0 is itself a possible score.
      if (!any || score < lowest) {
        lowestFiles.clear();
        lowestOthers.clear();
        lowest = score;
        any = true;
      }
      if (score == lowest) (level->IsLevelEditorLevel() ? lowestFiles : lowestOthers).push_back(level);
    }
    const LevelList* chosen = nullptr;
    // Happens when the tier has no levels, the tags remove them all or each one is excluded for
    // this game.
    if (lowestFiles.empty() && lowestOthers.empty()) {
      engine::Debug::LogError("Not enough levels set up for Difficulty Tier: " +
                              std::string(LevelTableNames::DifficultyTierName(tier)));
      return {};
    }
    if (lowestFiles.empty()) {
      chosen = &lowestOthers;
    } else if (lowestOthers.empty()) {
      chosen = &lowestFiles;
    } else {
      // Both kinds share the lowest score, so they take turns, and neither crowds out the other by
      // sheer number. The turn changes only on a real tie.
      chosen = _tieBreakToWorkshopLevel ? &lowestFiles : &lowestOthers;
      _tieBreakToWorkshopLevel = !_tieBreakToWorkshopLevel;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(chosen->size()));
    const std::shared_ptr<LevelDescription>& level = (*chosen)[static_cast<std::size_t>(pick)];
    const ChallengeManager* challenges = ChallengeManager::Instance();
    // Enemies listed in the table are tested first because that is cheap; only then is the level
    // resource searched, and its answer is cached.
    const bool excludeDeflectors = challenges != nullptr &&
                                   challenges->HasGameplayModifier(GameplayModifierType::ExcludeLevelsWithDeflectors) &&
                                   (doesLegacyLevelContainEnemiesWithDeflectArrows(level->EnemyCounts) ||
                                    doesLevelIDHaveDeflectors(level->LevelID));
    // The resource is searched only in modes that exclude these levels.
    const bool excludeInfantry = GameModeManager::ShouldExcludeLevelsWithInfantryCommandBots() &&
                                 doesLevelIDHaveInfantryCommandBots(level->LevelID);
    if (!excludeDeflectors && !excludeInfantry) return level->LevelID;
    // Without game data the rejected level cannot be remembered, and the loop could draw it again
    // and again, so the choice is given up.
    if (data == nullptr) return {};
    data->LevelIDsExcludedThisGame.push_back(level->LevelID);
    data->SetDirty(true);
  }
}

// Takes the level with the highest entry mark the player has reached. With levels marked 2 and 5
// and progress 4, the one marked 2 is taken. A mark of P0_None means the level is no entry point.
std::string LevelManager::getStoryStartLevelForHighestMetaGameProgress() const {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  const MetagameProgress reached = progress != nullptr ? progress->GetProgress() : MetagameProgress::P0_None;
  const LevelDescription* best = nullptr;
  for (const auto& level : _storyModeLevels) {
    const MetagameProgress first = level->FirstLevelIfProgressReached;
    if (first == MetagameProgress::P0_None || first > reached) continue;
    // The comparison is strict, so of two levels with the same mark the earlier one in the table
    // wins.
    if (best == nullptr || first > best->FirstLevelIfProgressReached) best = level.get();
  }
  if (best != nullptr) return best->LevelID;
  return _storyModeLevels.empty() ? std::string() : _storyModeLevels.front()->LevelID;
}

void LevelManager::ResetCurrentLevelToStart() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  // The old wins and the old level id have to go before the choice, because the tier depends on
  // the number of levels won and a sequence continues from the current id.
  data->ClearLevelsWon();
  data->ResetSectionsVisible();
  data->ResetCurrentLevelID();
  if (!GameModeManager::Is(GameMode::Story)) {
    PickNextLevel(LevelTags::None, LevelTags::None);
    return;
  }
  data->SetCurrentLevelID(getStoryStartLevelForHighestMetaGameProgress());
}

// --- Level contents ---

bool LevelManager::doesLegacyLevelContainEnemiesWithDeflectArrows(const std::vector<EnemyCount>& enemies) {
  for (const EnemyCount& entry : enemies) {
    switch (entry.EnemyType) {
      case EnemyType::Swordsman3:
      case EnemyType::Bowman3:
      case EnemyType::Swordsman4:
      case EnemyType::Bowman4:
      case EnemyType::FleetAnalysisBot4: return true;
      default: break;
    }
  }
  return false;
}

// Answers from the built-in level resource whether it holds the kind of enemy treeHas looks for,
// and remembers the answer. The caller passes the cache that belongs to the infantry flag; mixing
// the two would return answers to the other question.
bool LevelManager::templateHas(const std::string& levelID, std::unordered_map<std::string, bool>& cache,
                               bool infantry) {
  const std::shared_ptr<LevelDescription> level = GetLevelWithID(levelID);
  if (level == nullptr || level->TemplateName.empty()) return false;
  // The answer depends on the difficulty configuration too.
  const std::string key = level->TemplateName + '#' + std::to_string(level->LevelEditorDifficultyIndex);
  const auto cached = cache.find(key);
  if (cached != cache.end()) return cached->second;
  bool answer = false;
  try {
    const std::optional<std::string> text =
        engine::Resources::TryLoadText("Data/LevelEditorLevels/" + level->TemplateName);
    if (text) {
      const LevelEditorLevelData data = LevelJsonText::Deserialize<LevelEditorLevelData>(*text);
      answer = data.RootLevelObject != nullptr &&
               treeHas(*data.RootLevelObject, level->LevelEditorDifficultyIndex, infantry);
    }
  } catch (const std::exception&) {
    answer = false;  // a missing or unreadable resource holds nothing
  }
  // The answer false for a missing or broken resource is kept as well, so it is not read again
  // before Initialize clears the cache.
  cache.emplace(key, answer);
  return answer;
}

bool LevelManager::doesLevelIDHaveDeflectors(const std::string& levelID) {
  return templateHas(levelID, _deflectorsByTemplate, false);
}

bool LevelManager::doesLevelIDHaveInfantryCommandBots(const std::string& levelID) {
  return templateHas(levelID, _infantryByTemplate, true);
}

// --- Spawning the current level ---

namespace {

constexpr const char* kBuiltInLevelFolder = "Data/LevelEditorLevels/";

// Null without a game UI, so a caller has to test before showing progress.
ChapterLoadingScreen* chapterLoadingScreen() {
  const GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->ChapterLoadingScreen.get() : nullptr;
}

// Reads a text resource on a worker; the routine takes the answer up at an
// end of frame on the main thread.
engine::Routine readResourceAtEndOfFrames(std::string path, std::optional<std::string>& text) {
  // Even without a worker the routine gives up one frame, so the caller takes the text up after a
  // wait in both cases. The text is written through a reference, so the caller has to stay
  // suspended on this routine until it ends.
  if (!LevelManager::ReadsResourcesOnWorker) {
    text = engine::Resources::TryLoadText(path);
    co_await engine::Wait::EndOfFrame();
    co_return;
  }
  // The policy std::launch::async forces a real thread. With a deferred task, wait_for would never
  // report ready and the loop would not end. The path is copied into the lambda so that the worker
  // shares nothing with the routine.
  std::future<std::optional<std::string>> pending =
      std::async(std::launch::async, [path] { return engine::Resources::TryLoadText(path); });
  while (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::Wait::EndOfFrame();
  // get() also passes on any exception the read threw on the worker.
  text = pending.get();
}

}  // namespace

// Names the basic type whose spawn points an enemy may use when it has none of its own. None means
// there is no substitute, which is also the answer for the basic types themselves.
EnemyType LevelManager::GetBaseTypeForSpawnPoints(EnemyType enemyType) {
  switch (enemyType) {
    case EnemyType::Swordsman2:
    case EnemyType::Swordsman3:
    case EnemyType::Sprinter1:
    case EnemyType::Sprinter2:
    case EnemyType::Hammer1:
    case EnemyType::Hammer2:
    case EnemyType::Hammer3:
    case EnemyType::JetpackHammer:
    case EnemyType::Swordsman4:
    case EnemyType::KickBot:
    case EnemyType::Swordsman5:
    case EnemyType::FireRaptor: return EnemyType::Swordsman1;
    case EnemyType::Bowman2:
    case EnemyType::Bowman3:
    case EnemyType::SprinterBowman:
    case EnemyType::Bowman2_Stationary:
    case EnemyType::Bowman4:
    case EnemyType::Bowman4_Stationary:
    case EnemyType::Bowman5: return EnemyType::Bowman1;
    case EnemyType::Spidertron5000:
    case EnemyType::Spidertron6000: return EnemyType::SummonWalker;
    default: return EnemyType::None;
  }
}

std::vector<SpawnPoint*> LevelManager::getActiveSpawnPointsOfType(const std::vector<SpawnPoint*>& allSpawnPoints,
                                                                  EnemyType enemyType,
                                                                  bool tryMapEnemyTypesToBaseType) {
  // Points that are inactive, themselves or through a parent, are left out. SpawnCurrentLevel
  // relies on this: it switches off each point it uses, so a later call no longer offers it.
  const auto ofType = [&](EnemyType type) {
    std::vector<SpawnPoint*> points;
    for (SpawnPoint* point : allSpawnPoints)
      if (point != nullptr && point->EnemyType == type && point->gameObject()->activeInHierarchy())
        points.push_back(point);
    return points;
  };
  std::vector<SpawnPoint*> points = ofType(enemyType);
  // The basic type is only a fallback. Hammer2 gets Swordsman1 points when the level has no active
  // Hammer2 point, and the two are never mixed.
  if (!tryMapEnemyTypesToBaseType || !points.empty()) return points;
  const EnemyType base = GetBaseTypeForSpawnPoints(enemyType);
  return base == EnemyType::None ? points : ofType(base);
}

// Throws when the file cannot be read, and also lets parse errors through, so callers need a try
// block.
LevelEditorLevelData LevelManager::LoadLevelEditorLevelData(const std::string& levelJSONPath) {
  const std::optional<std::string> text = engine::Files::TryReadAllText(levelJSONPath);
  if (!text) throw std::runtime_error("the level file " + levelJSONPath + " cannot be read");
  return LevelEditorDataManager::ParseLevelText(*text);
}

// Unlike LoadLevelEditorLevelData this logs a failure and returns an empty string instead of
// throwing.
std::string LevelManager::LoadLevelJSONFromPath(const std::string& levelJSONPath) {
  std::optional<std::string> text = engine::Files::TryReadAllText(levelJSONPath);
  if (!text) {
    engine::Debug::LogError("The level file {} is missing or cannot be read", levelJSONPath);
    return {};
  }
  return std::move(*text);
}

// Reads an exported challenge level, builds it without waits and returns its root. An unreadable
// file or one without a level throws; a failed build returns null.
engine::Transform* LevelManager::LoadWorkshopChallengeLevel(const std::string& exportedLevelJSONPath) {
  const std::optional<std::string> text = engine::Files::TryReadAllText(exportedLevelJSONPath);
  if (!text) throw std::runtime_error("the file " + exportedLevelJSONPath + " cannot be read");
  ExportedChallengeLevel level = LevelJsonText::Deserialize<ExportedChallengeLevel>(*text);
  if (!level.LevelData) throw std::runtime_error("the file " + exportedLevelJSONPath + " holds no level");
  // The exported file decides the difficulty here, in place of setCurrentDifficultyIndex.
  _currentWorkshopLevelDifficultyIndex = level.DifficultyIndex;
  if (level.LevelData->LevelType == LevelType::Adventure) _currentLevelHidesArena = level.LevelData->ArenaIsHidden;
  // The build reports success only by replacing _currentLevelRoot, so the old root is remembered
  // to tell a new level from a failed one. This depends on the routine finishing inside
  // StartRoutine, which is why isAsync is false.
  const engine::Transform* before = _currentLevelRoot.get();
  StartRoutine(CreateLevelTransformFromLevelEditorData(std::move(*level.LevelData), false));
  return _currentLevelRoot && _currentLevelRoot.get() != before ? _currentLevelRoot.get() : nullptr;
}

// Decides which difficulty configuration is played. Playtest and story settings come first, then
// the index from the level table, then a level's only configuration, and last a match by tier. The
// level data may be null, which counts as no configurations.
void LevelManager::setCurrentDifficultyIndex(const LevelDescription& description,
                                             const LevelEditorLevelData* levelData) {
  // A level without a list of configurations counts as having 0, which the tests below treat as
  // allowing index 0 only.
  const int configurations = levelData != nullptr && levelData->DifficultyConfigurations
                                 ? static_cast<int>(levelData->DifficultyConfigurations->size())
                                 : 0;
  if (GameModeManager::IsLevelPlaytest()) {
    int index = WorkshopLevelManager::GetPlaytestDifficultyIndex();
    // A playtest index the level has no configuration for plays the first one.
    if (levelData != nullptr && (index < 0 || index >= std::max(configurations, 1))) {
      engine::Debug::LogWarning("[LevelManager] the playtest asks for difficulty configuration {} of {}; plays 0",
                                index, configurations);
      index = 0;
    }
    _currentWorkshopLevelDifficultyIndex = index;
    return;
  }
  if (GameModeManager::Is(GameMode::Story)) {
    const SettingsManager* settings = SettingsManager::Instance();
    int index = settings != nullptr ? settings->GetStoryDifficultyIndex() : 0;
    // A story difficulty the level does not offer falls back to the first one: setting 2 with two
    // configurations plays 0.
    if (levelData != nullptr && index >= configurations) index = 0;
    _currentWorkshopLevelDifficultyIndex = index;
    return;
  }
  // The index in the description counts only for levels without a level file; a level file is
  // always matched by its configurations. A negative index leaves the choice to the tier.
  if (!description.IsLevelEditorLevel() && description.LevelEditorDifficultyIndex >= 0) {
    _currentWorkshopLevelDifficultyIndex = description.LevelEditorDifficultyIndex;
    return;
  }
  if (configurations == 1) {
    _currentWorkshopLevelDifficultyIndex = 0;
    return;
  }
  DifficultyTier tier = description.DifficultyTier;
  if (GameModeManager::HasDifficultyTiers()) {
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    // In modes with tiers, the tier being played replaces the one in the description, so a level
    // is played at the strength the run has reached.
    if (tiers != nullptr) tier = tiers->GetCurrentDifficultyTier();
  }
  // Several configurations may share a tier, and one of them is drawn. With tiers X, Y, Y and Y
  // wanted, the draw is between 1 and 2; with no match the first configuration is played.
  std::vector<int> matching;
  for (int i = 0; i < configurations; ++i)
    if ((*levelData->DifficultyConfigurations)[static_cast<std::size_t>(i)].DifficultyTier == tier)
      matching.push_back(i);
  _currentWorkshopLevelDifficultyIndex =
      matching.empty()
          ? 0
          : matching[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(matching.size())))];
}

// Builds a level under a new root object and makes it the current level only when the whole build
// succeeded. Callers recognise a failure by _currentLevelRoot being unchanged.
engine::Routine LevelManager::CreateLevelTransformFromLevelEditorData(LevelEditorLevelData levelData, bool isAsync) {
  engine::Transform* root = engine::GameObject::Create("LevelEditorLevel")->transform();
  // Copied out now because levelData is moved into the build below.
  const std::string dialogueTag = levelData.DialogueTag.value_or("");
  LevelEditorDataManager* manager = LevelEditorDataManager::Instance();
  if (manager == nullptr) {
    engine::Debug::LogError("[LevelManager] no level editor data manager to build the level with");
    co_return;
  }
  // Shared with the build routine, which writes the outcome into it. In the asynchronous case that
  // routine runs on the data manager, and this one only watches Finished.
  auto result = std::make_shared<LevelInstantiationResult>();
  if (isAsync) {
    manager->StartRoutine(manager->DeserializeInto(root, std::move(levelData), true, result));
    while (!result->Finished) co_await engine::Wait::EndOfFrame();
  } else {
    {
      engine::Routine step = manager->DeserializeInto(root, std::move(levelData), false, result);
      co_await step;
    }
  }
  if (result->Failed) {
    engine::Debug::LogError("[LevelManager] the level could not be built: {}", result->Error);
    // Removes the half-built objects. The current root and intro tag have not been touched yet.
    engine::Destroy(root->gameObject());
    co_return;
  }
  // Both values are set together at the very end, so no other code sees a root whose build is
  // still going on.
  _currentLevelIntroDialogueTag = dialogueTag;
  _currentLevelRoot = root;
}

// Each failed spawn passes through here, before any replacement is tried. A replacement starts
// again at step 1 and sets the same state anew.
void LevelManager::endFailedSpawn() {
  _isSpawningCurrentLevel = false;
  _lastSpawnSucceeded = false;
  GameUIRoot::HideSaveIndicator(0.0f);
}

// Marks the failed level as excluded, picks the next one and tells whether there is really another
// level to try. Without this check the spawn could call itself for the same level without end.
bool LevelManager::excludeAndPickAnother(const std::string& failedLevelID) {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return false;
  if (!failedLevelID.empty()) data->MarkLevelAsExcluded(failedLevelID);
  const std::string before = data->GetCurrentLevelID();
  try {
    PickNextLevel(LevelTags::None, LevelTags::None);
  } catch (const LevelSetError&) {
    return false;
  }
  const std::string after = data->GetCurrentLevelID();
  // PickNextLevel may change nothing, return the same id or return one that is already excluded.
  // In each of these cases the answer is no and the spawn stops.
  return !after.empty() && after != failedLevelID && !data->IsLevelExcluded(after) && after != before;
}

// Builds the level of the current id, or of overrideLevelID when given, spawns its enemies and
// announces it. A level that fails or is ruled out is replaced by calling this routine again for
// the newly picked id, with the callback handed on, and the failed run then ends. So a failed run
// never calls the callback itself. The parameters are taken by value because the routine outlives
// the call that started it.
engine::Routine LevelManager::SpawnCurrentLevel(bool isAsync, std::string overrideLevelID,
                                                engine::Delegate<void()> completeCallback) {
  // 1.
  _isSpawningCurrentLevel = true;
  _lastSpawnSucceeded = false;
  GameUIRoot::ShowSaveIndicator(0.0f);
  // Kept so that a failed override spawn can put the old root back.
  const engine::Ref<engine::Transform> previousRoot = _currentLevelRoot;
  const bool isOverride = !overrideLevelID.empty();

  // Replaces a level that cannot be played by the next choice; an override
  // spawn has no next choice and fails, the old root kept current.
  const auto replace = [&](const std::string& failedID, bool exclude) -> bool {
    // An override asks for one particular level, so nothing is excluded and the current id stays
    // as it is.
    if (isOverride) {
      _currentLevelRoot = previousRoot;
      return false;
    }
    if (exclude) return excludeAndPickAnother(failedID);
    return true;
  };

  // 2.
  std::shared_ptr<LevelDescription> description;
  try {
    description = isOverride ? GetLevelWithID(overrideLevelID) : GetCurrentLevelDescriptionShared();
    if (description == nullptr && !isOverride) {
      // With no level for the current id yet, one choice is made and looked up again. A
      // LevelSetError on the way is logged below and leaves the description null.
      PickNextLevel(LevelTags::None, LevelTags::None);
      description = GetCurrentLevelDescriptionShared();
    }
  } catch (const LevelSetError& e) {
    engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] {}", e.what());
  }
  // Nothing is excluded here, since there is no level to blame.
  if (description == nullptr) {
    engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] no level to spawn for id \"{}\"",
                            isOverride ? overrideLevelID : GetCurrentLevelID());
    endFailedSpawn();
    co_return;
  }
  const std::string levelID = description->LevelID;

  // 3.
  _currentLevelIntroDialogueTag.clear();
  // Cleared before the build, so nothing of the level before shows through if this one fails.
  _currentWorkshopLevelDifficultyIndex = -1;
  std::optional<LevelEditorLevelData> levelData;

  // 4.
  if (description->HasTag(LevelTags::LevelEditor)) {
    const std::string path = kBuiltInLevelFolder + description->TemplateName;
    std::optional<std::string> text;
    if (isAsync) {
      // The loading screen is told before the read starts, because the read may take many frames.
      if (ChapterLoadingScreen* loading = chapterLoadingScreen()) loading->StartLoadingLevelFile();
      {
        engine::Routine step = readResourceAtEndOfFrames(path, text);
        co_await step;
      }
    } else {
      text = engine::Resources::TryLoadText(path);
    }
    if (text) {
      try {
        levelData = LevelEditorDataManager::ParseLevelText(*text);
      } catch (const std::exception& e) {
        engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] {} does not read as a level: {}", path, e.what());
        // A resource that cannot be parsed is treated from here on like one that is missing.
        text.reset();
      }
    }
    if (!text) {
      engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] Could not load level with path " + path +
                              " | levelID: " + levelID);
      // Ends this attempt first, because the replacement below starts the same state again.
      endFailedSpawn();
      if (replace(levelID, true)) {
        engine::Routine step = SpawnCurrentLevel(isAsync, {}, completeCallback);
        co_await step;
      }
      co_return;
    }
  }

  // 5.
  if (!levelData && description->IsLevelEditorLevel() && !GameModeManager::UsesWorkshopChallengeLevels()) {
    // Level files are read here. Levels of an exported challenge are left out and are read in step
    // 9 by LoadWorkshopChallengeLevel, since their file has another format.
    std::string failure;
    try {
      levelData = LoadLevelEditorLevelData(description->LevelJSONPath);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (!levelData) {
      engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] Count not load level " + levelID + ": " + failure);
      endFailedSpawn();
      if (replace(levelID, true)) {
        engine::Routine step = SpawnCurrentLevel(isAsync, {}, completeCallback);
        co_await step;
      }
      co_return;
    }
    // A level exported by a newer game version than this one is taken out of the endless workshop
    // levels and replaced. Without a version in the file there is no check.
    VersionNumberManager* versions = VersionNumberManager::Instance();
    if (versions != nullptr && levelData->ExportedByVersion &&
        versions->IsCurrentVersionOlderThan(*levelData->ExportedByVersion)) {
      WorkshopLevelManager::RemoveEndlessWorkshopLevelDueToVersionIncompatible(*description);
      endFailedSpawn();
      if (replace(levelID, true)) {
        engine::Routine step = SpawnCurrentLevel(false, {}, completeCallback);
        co_await step;
      }
      co_return;
    }
  }

  // 6.
  if (isAsync) co_await engine::Wait::EndOfFrame();

  // 7.
  const int descriptionIndex = description->LevelEditorDifficultyIndex;
  // These tests need the level data, so they have to come before step 9, which moves it into the
  // build. Enemies in the table and enemies in the level tree both count.
  const bool excludedForDeflectors =
      ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::ExcludeLevelsWithDeflectors) &&
      ((!description->EnemyCounts.empty() &&
        doesLegacyLevelContainEnemiesWithDeflectArrows(description->EnemyCounts)) ||
       (levelData && levelData->RootLevelObject && treeHas(*levelData->RootLevelObject, descriptionIndex, false)));
  // Only the server turns a level down for this reason; a client builds it.
  const bool excludedForInfantry =
      GameModeManager::ShouldExcludeLevelsWithInfantryCommandBots() && levelData && levelData->RootLevelObject &&
      treeHas(*levelData->RootLevelObject, descriptionIndex, true) && engine::net::Network::IsServer();
  if (excludedForDeflectors || excludedForInfantry) {
    endFailedSpawn();
    if (replace(levelID, true)) {
      engine::Routine step = SpawnCurrentLevel(false, {}, completeCallback);
      co_await step;
    }
    co_return;
  }

  // 8.
  _currentLevelHidesArena = levelData && levelData->ArenaIsHidden;
  // Levels without level data, such as templates, get an empty title, which also replaces the
  // title of the level before.
  _currentLevelTitle = levelData ? levelData->Title.value_or("") : std::string();
  // The creator named by the workshop item goes before the author written in the level file.
  if (description->WorkshopItem != nullptr)
    _currentLevelAuthorName = description->WorkshopItem->CreatorName;
  else
    _currentLevelAuthorName = levelData ? levelData->AuthorName.value_or("") : std::string();
  // Recorded before the build, and as a shared pointer, so the description stays alive even if its
  // set is emptied meanwhile.
  _lastSpawnedLevel = description;
  // True for each level with a level file, whether or not it has a workshop item.
  _isWorkshopLevel = description->IsLevelEditorLevel();

  // 9.
  bool checkEnemies = false;
  if ((description->IsLevelEditorLevel() || levelData) && !GameModeManager::UsesWorkshopChallengeLevels()) {
    // Has to come before the build, because the level data is moved away there and its
    // configurations could no longer be counted.
    setCurrentDifficultyIndex(*description, levelData ? &*levelData : nullptr);
    // The build has no return value, so success is read from the root having changed.
    const engine::Transform* before = _currentLevelRoot.get();
    {
      engine::Routine build =
          CreateLevelTransformFromLevelEditorData(levelData ? std::move(*levelData) : LevelEditorLevelData(), isAsync);
      co_await build;
    }
    // A failed build leaves no new root; the wait for it ends there.
    if (!_currentLevelRoot || _currentLevelRoot.get() == before) {
      endFailedSpawn();
      if (replace(levelID, true)) {
        engine::Routine step = SpawnCurrentLevel(isAsync, {}, completeCallback);
        co_await step;
      }
      co_return;
    }
    // Only levels built from level data here get the enemy test of step 10.
    checkEnemies = true;
  } else if (description->IsLevelEditorLevel()) {
    // A level of an exported challenge: built at once at the difficulty the
    // challenge chose for it.
    engine::Transform* root = nullptr;
    try {
      root = LoadWorkshopChallengeLevel(description->LevelJSONPath);
    } catch (const std::exception& e) {
      engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] the challenge level {} cannot be read: {}", levelID,
                              e.what());
    }
    // Stands for both a file that threw and a build that failed.
    if (root == nullptr) {
      endFailedSpawn();
      if (replace(levelID, true)) {
        engine::Routine step = SpawnCurrentLevel(isAsync, {}, completeCallback);
        co_await step;
      }
      co_return;
    }
  } else {
    const engine::Template* levelTemplate = engine::Template::Find(description->TemplateName);
    if (levelTemplate == nullptr) {
      engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] no level template named " + description->TemplateName +
                              " | levelID: " + levelID);
      endFailedSpawn();
      if (replace(levelID, true)) {
        engine::Routine step = SpawnCurrentLevel(isAsync, {}, completeCallback);
        co_await step;
      }
      co_return;
    }
    // Gives a frame between looking the template up and creating its objects, which happens in one
    // go.
    if (isAsync) co_await engine::Wait::EndOfFrame();
    engine::GameObject* instance = engine::Instantiate(*levelTemplate);
    _currentLevelRoot = instance != nullptr ? instance->transform() : nullptr;
  }

  // 10.
  if (checkEnemies && description->IsLevelEditorLevel() && !GameModeManager::IsLevelPlaytest() &&
      !GameModeManager::IsMultiplayer() &&
      !LevelEditorDataManager::LevelHasAtLeastOneEnemyForDifficulty(_currentLevelRoot.get(),
                                                                    _currentWorkshopLevelDifficultyIndex)) {
    CleanUpLevelThisFrame();
    // The level has no enemy at the chosen difficulty and could not be fought. Step 10 leaves out
    // playtests, where an unfinished level may be tried, and multiplayer.
    WorkshopLevelManager::RemoveWorkshopLevelDueToNoEnemies(*description);
    endFailedSpawn();
    if (!replace(levelID, true)) co_return;
    if (isAsync) {
      {
        engine::Routine step = waitThenSpawnCurrentLevel(true);
        co_await step;
      }
    } else {
      {
        engine::Routine step = SpawnCurrentLevel(false, {}, completeCallback);
        co_await step;
      }
    }
    co_return;
  }

  // 11.
  if (engine::Transform* worldRoot = LevelSpecificWorldRoot::GetTransform(); worldRoot != nullptr && _currentLevelRoot)
    _currentLevelRoot->SetParent(worldRoot, false);
  // Collected once, before any point is switched off. The same list serves the draw in step 12 and
  // the final switching off.
  const std::vector<SpawnPoint*> spawnPoints = engine::FindObjectsOfType<SpawnPoint>();
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->ResetEnemySpawnedCount();
  if (isAsync) co_await engine::Wait::EndOfFrame();

  // 12.–15.
  if (GameModeManager::SpawnsFromEnemyCounts() && !description->EnemyCounts.empty()) {
    // Only the spawning depends on this test. The points are switched off afterwards even where no
    // enemies may be spawned.
    if (GameModeManager::CanSpawnEnemies()) {
      EnemyFactory* factory = EnemyFactory::Instance();
      const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
      // Without a lift the enemies are given the origin as the lift position.
      const engine::Vector3 liftPosition =
          lifts != nullptr && lifts->Lift ? lifts->Lift->transform()->position() : engine::Vector3::zero();
      for (const EnemyCount& entry : description->EnemyCounts) {
        // Asked anew for each entry, so points used by earlier entries are already gone. Two types
        // that share Swordsman1 points therefore never get the same point.
        std::vector<SpawnPoint*> candidates = getActiveSpawnPointsOfType(spawnPoints, entry.EnemyType, true);
        // The number of points is the limit: a count of 5 with 3 points gives 3 enemies, and the
        // rest are left out without an error.
        for (int i = 0; i < entry.Count && !candidates.empty(); ++i) {
          const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
          SpawnPoint* point = candidates[static_cast<std::size_t>(pick)];
          // Taking the point out of the list keeps this entry from drawing it twice, and switching
          // it off does the same for the entries that follow.
          candidates.erase(candidates.begin() + pick);
          point->gameObject()->SetActive(false);
          engine::Transform* enemy =
              factory != nullptr ? factory->SpawnEnemy(entry.EnemyType, point->transform()->position(), liftPosition)
                                 : nullptr;
          // The point is used up even if no enemy came of it.
          if (enemy != nullptr)
            if (AIManager* ai = AIManager::Instance()) ai->OnEnemySpawnedFromSpawnPoint(enemy, point);
          // One enemy per frame spreads the cost of a large level.
          if (isAsync) co_await engine::Wait::EndOfFrame();
        }
      }
    }
    // Switches off the points that no enemy took as well.
    for (SpawnPoint* point : spawnPoints) {
      point->gameObject()->SetActive(false);
      if (isAsync) co_await engine::Wait::EndOfFrame();
    }
  }
  // Two more frames pass before the level is announced.
  if (isAsync) {
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::EndOfFrame();
  }

  // 16.
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Cleared before the events go out, so that listeners asking about the state see a finished
  // spawn.
  _isSpawningCurrentLevel = false;
  GameUIRoot::HideSaveIndicator(0.0f);
  if (events == nullptr) {
    engine::Debug::LogError("[LevelManager.SpawnCurrentLevel] GlobalEventManager.Instance is null ");
    _lastSpawnSucceeded = false;
    co_return;
  }
  // Set before dispatching for the same reason.
  _lastSpawnSucceeded = true;
  // Listeners hear of the level first, then of its progress trigger if it has one, and the
  // caller's callback runs last.
  events->Dispatch(GlobalEvents::LevelSpawned);
  if (description->ProgressTrigger != MetagameProgress::P0_None)
    events->Dispatch<MetagameProgress>(GlobalEvents::LevelSpawnedWithProgressTrigger, description->ProgressTrigger);
  if (completeCallback) {
    // Moved into a local and cleared before the call, so the routine's own parameter no longer
    // holds the callback while it runs.
    const engine::Delegate<void()> callback = std::move(completeCallback);
    completeCallback = nullptr;
    callback();
  }
}

// Passes isAsync as false, so the spawn has no frame waits of its own; waitThenSwapInLevel counts
// on this.
void LevelManager::SpawnCurrentLevelNow() { StartRoutine(SpawnCurrentLevel(false, {}, nullptr)); }

// Lets the current frame end before spawning, so the new level is not built in the frame that took
// the old one down.
engine::Routine LevelManager::waitThenSpawnCurrentLevel(bool isAsync) {
  co_await engine::Wait::EndOfFrame();
  {
    engine::Routine step = SpawnCurrentLevel(isAsync, {}, nullptr);
    co_await step;
  }
}

// --- Clean-up ---

void LevelManager::destroyLevelObjectsSafely(const std::vector<engine::Transform*>& objects) {
  for (engine::Transform* object : objects) {
    if (object == nullptr) continue;
    engine::GameObject* gameObject = object->gameObject();
    // Destroying a pooled object directly would leave its pool with a dead entry, so the pool has
    // to do it.
    if (PooledTemplateReference* pooled = gameObject->GetComponent<PooledTemplateReference>();
        pooled != nullptr && pooled->OwnerPool != nullptr) {
      pooled->OwnerPool->DestroyObject(gameObject, true);
      continue;
    }
    Character* character = gameObject->GetComponent<Character>();
    if (character != nullptr && !character->IsDetached()) {
      if (PlayerAllyManager::IsStoryModeAlly(character)) {
        // Taken out of the level's hierarchy, so the ally survives when the level root is
        // destroyed.
        object->SetParent(nullptr, true);
        continue;
      }
      // A character without a network entity falls through to the tests below.
      if (engine::net::NetEntity* entity = character->entity()) {
        engine::net::Network::Destroy(entity);
        continue;
      }
    }
    // A robot still riding a live, attached robot goes with that one.
    if (const FirstPersonMover* mover = gameObject->GetComponent<FirstPersonMover>();
        mover != nullptr && mover->GetCharacterWeAreRiding() != nullptr &&
        mover->GetCharacterWeAreRiding()->IsAttachedAndAlive())
      continue;
    engine::Destroy(gameObject);
  }
}

// Takes down the objects of the current level and forgets what was tracked for it. The event goes
// first, so listeners such as DestroyOnLevelCleanup run while the level still exists.
void LevelManager::CleanUpLevelThisFrame() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::LevelCleanupStarted);
  // Gathered in a list before anything is destroyed, because unparenting an ally changes the
  // children list while it would be walked.
  std::vector<engine::Transform*> objects;
  if (engine::Transform* worldRoot = LevelSpecificWorldRoot::GetTransform()) {
    for (engine::Transform* child : worldRoot->children()) objects.push_back(child);
  } else if (engine::Transform* root = _currentLevelRoot.get()) {
    objects.push_back(root);  // no world root: the level root stands alone
  }
  if (engine::Transform* additional = _currentAdditionalLevelTransform.get())
    for (engine::Transform* child : additional->children()) objects.push_back(child);
  destroyLevelObjectsSafely(objects);
  _jumpPads.clear();
  _levelHazards.clear();
  // Jump pads and hazards are all forgotten, but a laser source may ask to stay tracked.
  // References to destroyed sources are dropped, and that test has to come first, before the
  // source is read.
  std::erase_if(_automatedLaserBlastSources, [](const engine::Ref<AutomatedLaserBlastSource>& source) {
    return !source || !source->PreserveTrackingAfterLevelCleanup;
  });
  CacheManager::CreateOrClearInstance();
}

// --- Swap-in ---

void LevelManager::SwapInLevel(const std::string& levelID, const std::string& additionalLevelIDToLoad,
                               engine::Delegate<void()> levelLoadedCallback) {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr || levelID == data->GetCurrentLevelID()) return;
  // Stored before the routine starts, since the spawn takes its level from the current id.
  data->SetCurrentLevelID(levelID);
  CleanUpLevelThisFrame();
  StartRoutine(waitThenSwapInLevel(additionalLevelIDToLoad, std::move(levelLoadedCallback)));
}

engine::Routine LevelManager::waitThenSwapInLevel(std::string additionalLevelIDToLoad,
                                                  engine::Delegate<void()> levelLoadedCallback) {
  co_await engine::Wait::Seconds(0.2f);
  _currentlySwappingInLevel = true;
  // Built before the main level, so it already exists when the main level's LevelSpawned event
  // goes out.
  if (!additionalLevelIDToLoad.empty()) SpawnLevelWithIDNextToMainLevel(additionalLevelIDToLoad);
  SpawnCurrentLevelNow();
  // The spawn above runs without waits, so the flag covers both builds.
  _currentlySwappingInLevel = false;
  if (levelLoadedCallback) levelLoadedCallback();
}

// Spawns another level as the current one and leaves the old one standing. The old root waits in a
// list until CleanUpLevelRootsWaitingForDestruction is called. An unknown id is refused before
// anything changes.
void LevelManager::SwapInLevelWithoutCleaningUpOldOne(const std::string& levelID,
                                                      engine::Delegate<void()> completeCallback) {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr || levelID == data->GetCurrentLevelID() || GetLevelWithID(levelID) == nullptr) return;
  if (_currentLevelRoot) _levelRootsWaitingForDestruction.push_back(_currentLevelRoot);
  data->SetCurrentLevelID(levelID);
  StartRoutine(SpawnCurrentLevel(true, {}, std::move(completeCallback)));
}

// Spawns a second level through the override id, so the current level id does not change.
void LevelManager::SwapInLevelAsNotCurrentLevelWithoutCleaningUpOldOne(const std::string& levelID,
                                                                       engine::Delegate<void()> completeCallback) {
  if (GetLevelWithID(levelID) == nullptr) return;
  // The spawn makes its own root current, so the main level's root is kept here and put back by
  // the callback. It is a Ref because the root could be destroyed during the frames the spawn
  // takes.
  const engine::Ref<engine::Transform> remembered = _currentLevelRoot;
  const engine::Delegate<void()> spawned = engine::Delegate<void()>::Bind(this, [this, remembered, completeCallback] {
    engine::Debug::Log("[LevelManager.SwapInLevelAsNotCurrentLevelWithoutCleaningUpOldOne] SpawnCurrentLevel Callback");
    // The new root goes straight onto the waiting list, so the next clean-up of waiting roots
    // removes it. If the spawn fails this callback does not run, and the spawn itself puts the old
    // root back.
    if (_currentLevelRoot) _levelRootsWaitingForDestruction.push_back(_currentLevelRoot);
    _currentLevelRoot = remembered;
    if (completeCallback) completeCallback();
  });
  StartRoutine(SpawnCurrentLevel(true, levelID, spawned));
}

// Builds a built-in level beside the main one and remembers it as the additional level. Levels
// without the LevelEditor tag are ignored, as there is no resource to build them from.
void LevelManager::SpawnLevelWithIDNextToMainLevel(const std::string& levelID) {
  const std::shared_ptr<LevelDescription> description = GetLevelWithID(levelID);
  if (description == nullptr) {
    engine::Debug::LogError("[LevelManager.SpawnLevelWithIDNextToMainLevel] no level with id \"{}\" in the current set",
                            levelID);
    return;
  }
  if (!description->HasTag(LevelTags::LevelEditor)) return;
  const std::optional<std::string> text =
      engine::Resources::TryLoadText(kBuiltInLevelFolder + description->TemplateName);
  if (!text) return;
  std::optional<LevelEditorLevelData> levelData;
  try {
    levelData = LevelEditorDataManager::ParseLevelText(*text);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[LevelManager.SpawnLevelWithIDNextToMainLevel] {} does not read as a level: {}",
                              description->TemplateName, e.what());
    return;
  }
  // The builder overwrites the current root and the intro tag, so both are saved here and put back
  // right after.
  const engine::Ref<engine::Transform> previousRoot = _currentLevelRoot;
  // The main level keeps its own intro.
  const std::string introTag = _currentLevelIntroDialogueTag;
  StartRoutine(CreateLevelTransformFromLevelEditorData(std::move(*levelData), false));
  // Read straight after StartRoutine, which works because the build runs with isAsync false.
  engine::Transform* built = _currentLevelRoot.get();
  _currentLevelRoot = previousRoot;
  _currentLevelIntroDialogueTag = introTag;
  // An unchanged root means the build failed; the additional level from before then stays
  // recorded.
  if (built == nullptr || built == previousRoot.get()) return;
  _currentAdditionalLevelTransform = built;
  // Under the world root it is among the children that CleanUpLevelThisFrame collects.
  if (engine::Transform* worldRoot = LevelSpecificWorldRoot::GetTransform()) built->SetParent(worldRoot, false);
}

void LevelManager::MoveAdditionalLevelWorldRoot(const engine::Vector3& moveDelta) {
  if (engine::Transform* additional = _currentAdditionalLevelTransform.get())
    additional->SetPosition(additional->position() + moveDelta);
}

// Destroys the levels left standing by the two swaps without clean-up, then reports LevelUnloaded,
// even if the list was empty.
void LevelManager::CleanUpLevelRootsWaitingForDestruction() {
  std::vector<engine::Transform*> objects;
  for (const engine::Ref<engine::Transform>& root : _levelRootsWaitingForDestruction) {
    if (!root) continue;
    // The children are listed before their root. This way allies are moved out and pooled or
    // networked objects are handled by their own rule before the root is destroyed with whatever
    // is still below it.
    for (engine::Transform* child : root->children()) objects.push_back(child);
    objects.push_back(root.get());
  }
  destroyLevelObjectsSafely(objects);
  CacheManager::CreateOrClearInstance();
  _levelRootsWaitingForDestruction.clear();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::LevelUnloaded);
}

// The two escape levels and levels that hide the arena have no arena victory to celebrate.
bool LevelManager::ShouldCelebrateArenaVictoryForCurrentLevel() const {
  return !LastSpawnedLevelHasTag(LevelTags::GarbageEscape) && !LastSpawnedLevelHasTag(LevelTags::GarbageBotEscape) &&
         !_currentLevelHidesArena;
}

// Also false on the last level of a challenge. Without a challenge manager only the first
// condition counts.
bool LevelManager::ShouldReturnToElevatorAfterVictory() const {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return ShouldCelebrateArenaVictoryForCurrentLevel() &&
         (challenges == nullptr || !challenges->IsOnLastLevelOfChallenge());
}

// ---- jump pads and hazards -------------------------------------------------------------------------

void LevelManager::TrackJumpPad(JumpPad* jumpPad) {
  if (jumpPad == nullptr || GameModeManager::IsInLevelEditor()) return;
  for (const engine::Ref<JumpPad>& tracked : _jumpPads)
    if (tracked.get() == jumpPad) return;
  _jumpPads.emplace_back(jumpPad);
}

void LevelManager::UnTrackJumpPad(const JumpPad* jumpPad) {
  std::erase_if(_jumpPads, [jumpPad](const engine::Ref<JumpPad>& tracked) { return tracked.get() == jumpPad; });
}

// Finds the nearest active pad that lies strictly below the given height. With pads at heights 1
// and 5 and a limit of 5, only the first qualifies. Null means there is none; at equal distance
// the pad tracked first wins.
engine::Transform* LevelManager::GetClosestJumppadTransformsBelowY(const engine::Vector3& position,
                                                                   float belowWorldY) const {
  engine::Transform* closest = nullptr;
  float closestDistance = 0.0f;
  for (const engine::Ref<JumpPad>& tracked : _jumpPads) {
    JumpPad* pad = tracked.get();
    if (pad == nullptr || !pad->gameObject()->activeInHierarchy()) continue;
    engine::Transform* at = pad->transform();
    if (at->position().y >= belowWorldY) continue;
    const float distance = engine::Vector3::Distance(position, at->position());
    // A seek distance of 0 or less means the pad can be sought from anywhere.
    if (pad->AIMaxSeekDistance > 0.0f && distance > pad->AIMaxSeekDistance) continue;
    if (closest == nullptr || distance < closestDistance) {
      closest = at;
      closestDistance = distance;
    }
  }
  return closest;
}

// Works like TrackJumpPad, but also tracks inside the level editor.
void LevelManager::TrackLevelHazard(LevelHazard* levelHazard) {
  if (levelHazard == nullptr) return;
  for (const engine::Ref<LevelHazard>& tracked : _levelHazards)
    if (tracked.get() == levelHazard) return;
  _levelHazards.emplace_back(levelHazard);
}

void LevelManager::UnTrackLevelHazard(const LevelHazard* levelHazard) {
  std::erase_if(_levelHazards,
                [levelHazard](const engine::Ref<LevelHazard>& tracked) { return tracked.get() == levelHazard; });
}

LevelHazard* LevelManager::GetClosestLevelHazard(const engine::Vector3& position) const {
  LevelHazard* closest = nullptr;
  float closestDistance = 0.0f;
  for (const engine::Ref<LevelHazard>& tracked : _levelHazards) {
    LevelHazard* hazard = tracked.get();
    // A hazard destroyed without being untracked leaves a dead reference, which is passed over
    // here.
    if (hazard == nullptr) continue;
    const float distance = engine::Vector3::Distance(position, hazard->transform()->position());
    if (closest == nullptr || distance < closestDistance) {
      closest = hazard;
      closestDistance = distance;
    }
  }
  return closest;
}

void LevelManager::TrackAutomatedLaserBlastSource(AutomatedLaserBlastSource* source) {
  if (source == nullptr || GameModeManager::IsInLevelEditor()) return;
  for (const engine::Ref<AutomatedLaserBlastSource>& tracked : _automatedLaserBlastSources)
    if (tracked.get() == source) return;
  _automatedLaserBlastSources.emplace_back(source);
}

// Also clears out references to sources that no longer exist, which may have stayed through level
// clean-ups.
void LevelManager::UnTrackAutomatedLaserBlastSource(const AutomatedLaserBlastSource* source) {
  std::erase_if(_automatedLaserBlastSources, [source](const engine::Ref<AutomatedLaserBlastSource>& tracked) {
    return !tracked || tracked.get() == source;
  });
}

AutomatedLaserBlastSource* LevelManager::GetClosestAutomatedLaserSource(const engine::Vector3& position) const {
  AutomatedLaserBlastSource* closest = nullptr;
  float closestDistance = 0.0f;
  for (const engine::Ref<AutomatedLaserBlastSource>& tracked : _automatedLaserBlastSources) {
    AutomatedLaserBlastSource* source = tracked.get();
    if (source == nullptr) continue;
    // A source that should give way gets a fixed distance of one million in place of its real one.
    // It loses to a normal source 50 away and is still chosen when it stands alone. Among several
    // such sources the first tracked wins.
    const float distance = source->DepriotizeIfOthersPresent
                               ? 1000000.0f
                               : engine::Vector3::Distance(position, source->transform()->position());
    if (closest == nullptr || distance < closestDistance) {
      closest = source;
      closestDistance = distance;
    }
  }
  return closest;
}

namespace {

// An object without section membership is always shown.
bool sectionsShown(const engine::Behaviour& behaviour) {
  const SectionMember* member = behaviour.GetComponent<SectionMember>();
  return member == nullptr || member->ShouldShowSection();
}

}  // namespace

// Returns the first spawn point meant for the first or second escaped human, as asked, leaving out
// points closed to initial spawning and those in hidden sections. Null if there is none.
OutsideArenaSpawnPoint* LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(bool isFirstEscapedHuman) {
  for (OutsideArenaSpawnPoint* point : engine::FindObjectsOfType<OutsideArenaSpawnPoint>()) {
    if (point->DisableForInitialSpawning || !sectionsShown(*point)) continue;
    if (isFirstEscapedHuman ? point->IsFirstEscapedHuman : point->IsSecondEscapedHuman) return point;
  }
  return nullptr;
}

// A checkpoint whose id matches is returned even when its section is hidden. A given id without a
// match returns null; only an empty id falls back to the first checkpoint in a visible section.
AdventureCheckPoint* LevelManager::GetAdventureCheckPointInLevel(const std::string& checkPointID) {
  const std::vector<AdventureCheckPoint*> checkpoints = engine::FindObjectsOfType<AdventureCheckPoint>();
  for (AdventureCheckPoint* checkpoint : checkpoints)
    if (checkpoint->CheckPointID == checkPointID) return checkpoint;
  if (!checkPointID.empty()) return nullptr;
  for (AdventureCheckPoint* checkpoint : checkpoints)
    if (sectionsShown(*checkpoint)) return checkpoint;
  return nullptr;
}

// The flag must match exactly: a search for the ally's checkpoint never returns the player's, nor
// the other way round.
StoryCheckpoint* LevelManager::GetActiveStoryCheckPointInLevel(bool targetStoryAlly) {
  for (StoryCheckpoint* checkpoint : engine::FindObjectsOfType<StoryCheckpoint>())
    if (checkpoint->SpawnStoryAlly == targetStoryAlly && sectionsShown(*checkpoint)) return checkpoint;
  return nullptr;
}
