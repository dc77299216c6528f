#include "flow/levels/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <unordered_map>

#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "flow/ChallengeManager.h"
#include "flow/GameModeManager.h"
#include "flow/MetagameProgressManager.h"
#include "flow/PlayfabLevelDownloadManager.h"
#include "flow/WorkshopLevelManager.h"
#include "flow/levels/LevelTableNames.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "levels/data/LevelJsonText.h"
#include "modes/ArenaCoopManager.h"
#include "ui/settings/SettingsManager.h"

namespace {

// --- Reading the tables ---

std::string_view trim(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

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

template <class E>
E parseEnum(std::optional<E> (*parse)(std::string_view), std::string_view cell, const std::string& resource,
            std::size_t line, std::size_t column, const char* kind) {
  const std::optional<E> value = parse(cell);
  if (!value) tableError(resource, line, column, "\"" + std::string(cell) + "\" names no " + kind);
  return *value;
}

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

std::string withoutCoop(std::string id) {
  for (std::size_t at = id.find("Coop"); at != std::string::npos; at = id.find("Coop")) id.erase(at, 4);
  return id;
}

GameData* currentGameData() {
  GameDataManager* data = GameDataManager::Instance();
  return data != nullptr ? &data->getCurrentGameData() : nullptr;
}

// --- Level-editor data tests ---

bool matchesDifficulty(const LevelEditorLevelObject& object, int difficultyIndex) {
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

std::string_view displayName(const LevelEditorLevelObject& object) {
  return object.LevelObjectEntry && object.LevelObjectEntry->DisplayName
             ? std::string_view(*object.LevelObjectEntry->DisplayName)
             : std::string_view();
}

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
  for (const auto& child : object.Children)
    if (child && treeHas(*child, difficultyIndex, infantry)) return true;
  return false;
}

}  // namespace

// --- Tables ---

void LevelManager::Initialize() {
  parseLevelSpreadSheets();
  _tieBreakToWorkshopLevel = true;
  _deflectorsByTemplate.clear();
  _infantryByTemplate.clear();
}

LevelManager::LevelList LevelManager::parseLevelSpreadSheetText(std::string_view text, const std::string& resource) {
  LevelList levels;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  std::vector<std::string_view> cells;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (lineNumber == 1) continue;  // the header
    if (trim(line).empty()) {
      if (end == text.size()) break;
      continue;
    }
    cells.clear();
    for (std::size_t cellStart = 0;;) {
      const std::size_t tab = line.find('\t', cellStart);
      cells.push_back(
          trim(line.substr(cellStart, tab == std::string_view::npos ? std::string_view::npos : tab - cellStart)));
      if (tab == std::string_view::npos) break;
      cellStart = tab + 1;
    }
    if (cells.size() < 7)
      tableError(resource, lineNumber, 0, "a row needs at least 7 cells, this one has " + std::to_string(cells.size()));

    if (!cells[0].empty()) {
      auto level = std::make_shared<LevelDescription>();
      level->LevelID = std::string(cells[0]);
      level->LevelEditorDifficultyIndex = -1;
      levels.push_back(std::move(level));
    } else if (levels.empty()) {
      continue;  // a continuation before the first level
    }
    LevelDescription& level = *levels.back();
    if (!cells[1].empty())
      level.DifficultyTier =
          parseEnum(&LevelTableNames::ParseDifficultyTier, cells[1], resource, lineNumber, 2, "difficulty tier");
    if (!cells[2].empty()) level.TemplateName = std::string(cells[2]);
    if (!cells[3].empty()) {
      EnemyCount count;
      count.EnemyType = parseEnum(&LevelTableNames::ParseEnemyType, cells[3], resource, lineNumber, 4, "enemy type");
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
  try {
    text = engine::Resources::TryLoadText(resourceName);
  } catch (const engine::ResourceError& error) {
    throw LevelTableError("Level table \"" + resourceName + "\": " + error.what());
  }
  if (!text) throw LevelTableError("Level table \"" + resourceName + "\" is missing");
  return parseLevelSpreadSheetText(*text, resourceName);
}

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
  _twitchLevels.clear();
  for (const auto& level : _endlessLevels)
    if (!level->HasTag(LevelTags::NoTwitch)) _twitchLevels.push_back(level);
  _multiplayer1v1Levels = readTable(Multiplayer1v1PathUnderAssets);
  _battleRoyaleLevels = readTable(BattleRoyalePathUnderAssets);
  const LevelList challengeTable = readTable(ChallengePathUnderAssets);
  _challengeLevels.clear();
  if (const ChallengeManager* challenges = ChallengeManager::Instance()) {
    for (const auto& [id, challenge] : challenges->Challenges)
      if (!challenge.IsEndless) _challengeLevels[id] = filterChallengeLevels(challengeTable, id);
  }
}

LevelManager::LevelList LevelManager::filterChallengeLevels(const LevelList& levels, const std::string& challengeID) {
  const std::string needle = lowerCase(challengeID);
  LevelList result;
  for (const auto& level : levels)
    if (lowerCase(level->LevelID).find(needle) != std::string::npos) result.push_back(level);
  return result;
}

// --- Level sets and lookups ---

const LevelManager::LevelList* LevelManager::getLevelDescriptions() const {
  if (GameModeManager::UsesChallengeModeCustomLevels()) {
    const ChallengeManager* challenges = ChallengeManager::Instance();
    const std::string key = withoutCoop(challenges != nullptr ? challenges->CurrentChallengeID : std::string());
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

std::shared_ptr<LevelDescription> LevelManager::GetLevelWithID(const std::string& levelID) const {
  const LevelList* set = levelID == "CoopWaitingRoom" ? &_endlessLevels : getLevelDescriptions();
  if (set == nullptr) return nullptr;
  for (const auto& level : *set)
    if (level->LevelID == levelID || (!level->GeneratedUniqueID.empty() && level->GeneratedUniqueID == levelID))
      return level;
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

const LevelDescription* LevelManager::GetCurrentLevelDescription() const {
  return GetLevelWithID(GetCurrentLevelID()).get();
}

int LevelManager::CountOfLevelsInSet() const {
  const LevelList* set = getLevelDescriptions();
  return set != nullptr ? static_cast<int>(set->size()) : 0;
}

bool LevelManager::IsOnLastLevelsInSet() const {
  const LevelList* set = getLevelDescriptions();
  return set != nullptr && !set->empty() && set->back()->LevelID == GetLastSpawnedLevelID();
}

bool LevelManager::IsCurrentLevelPlayfabHosted() const {
  const LevelDescription* level = GetCurrentLevelDescription();
  return level != nullptr && level->IsPlayfabHostedLevel;
}

bool LevelManager::HasBattleRoyaleLevelWithID(const std::string& levelID) const {
  return std::any_of(_battleRoyaleLevels.begin(), _battleRoyaleLevels.end(),
                     [&](const auto& level) { return level->LevelID == levelID; });
}

// --- Choosing the next level ---

int LevelManager::GetNumberOfLevelsWon() const {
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
  data->MarkCurrentLevelAsWon(level != nullptr ? level->TemplateName : std::string());
}

void LevelManager::PickNextLevel(LevelTags only, LevelTags exclude) {
  std::string next;
  if (GameModeManager::PicksLevelsRandomly()) {
    next = GetRandomLevelID(only, exclude);
  } else if (GameModeManager::IsLevelPlaytest()) {
    const LevelList& playtest = WorkshopLevelManager::GetPlaytestLevels();
    if (!playtest.empty()) next = playtest.front()->LevelID;
  } else if (GameModeManager::GetsNextLevelBasedOnSequentialLevelID()) {
    next = getLevelIDAfterCurrentLevel();
  } else if (GameModeManager::PicksRandomEndlessLevelsBasedOnDifficultyTier()) {
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    const DifficultyTier tier =
        tiers != nullptr ? tiers->GetNextLevelDifficultyTier(GetNumberOfLevelsWon()) : DifficultyTier::None;
    next = getRandomLeastPlayedLevelIDInTier(tier, only, exclude);
  }
  if (next.empty()) return;
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  if (!(GameModeManager::Is(GameMode::Story) && next == data->GetCurrentLevelID())) data->ResetSectionsVisible();
  data->SetCurrentLevelID(next);
}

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
  if (GameModeManager::IsBattleRoyale() && only != LevelTags::WaitingRoom &&
      !PlayfabLevelDownloadManager::ShouldIncludeStandardLBSLevels())
    std::erase_if(candidates, [](const auto& level) { return !level->IsPlayfabHostedLevel; });
  if (candidates.empty()) throw LevelSetError("LevelManager.GetRandomLevelID failed. Number of levels found is 0");
  if (candidates.size() == 1) return candidates.front()->LevelID;
  // Uniformly among the candidates whose id differs from the last spawned
  // level's: the same odds as drawing again until it differs, without the
  // endless loop when every candidate shares that id (then the first).
  const std::string& last = GetLastSpawnedLevelID();
  std::vector<std::size_t> different;
  different.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i]->LevelID != last) different.push_back(i);
  if (different.empty()) return candidates.front()->LevelID;
  const int pick = engine::Random::Range(0, static_cast<int>(different.size()));
  return candidates[different[static_cast<std::size_t>(pick)]]->LevelID;
}

std::string LevelManager::getLevelIDAfterCurrentLevel() const {
  const LevelList* set = getLevelDescriptions();
  if (set == nullptr || set->empty()) return {};
  std::string id = GameModeManager::IsMultiplayer() && engine::net::Network::IsServer() ? GetLastSpawnedLevelID()
                                                                                        : GetCurrentLevelID();
  if (id.empty() || id == "CoopWaitingRoom") return set->front()->LevelID;
  const std::shared_ptr<LevelDescription> current = GetLevelWithID(id);
  if (current == nullptr) return {};
  const auto found = std::find(set->begin(), set->end(), current);
  const std::size_t next = found == set->end() ? 0 : static_cast<std::size_t>(found - set->begin()) + 1;
  if (next >= set->size()) return {};
  return (*set)[next]->LevelID;
}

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

std::string LevelManager::getRandomLeastPlayedLevelIDInTier(DifficultyTier tier, LevelTags only, LevelTags exclude) {
  GameData* data = currentGameData();
  for (;;) {
    const LevelList candidates = filterByTags(getAllLevelsFilteredByDifficulty(tier), only, exclude);
    // The wins are counted once per pick, not once per candidate.
    std::unordered_map<std::string_view, int> winsByID;
    std::unordered_map<std::string_view, int> winsByTemplate;
    if (data != nullptr) {
      for (const std::string& id : data->LevelIDsBeatenThisPlaythrough) ++winsByID[id];
      for (const std::string& name : data->LevelTemplatesBeatenThisPlaythrough) ++winsByTemplate[name];
    }
    const auto count = [](const std::unordered_map<std::string_view, int>& map, const std::string& key) {
      const auto found = map.find(key);
      return found == map.end() ? 0 : found->second;
    };
    LevelList lowestFiles;
    LevelList lowestOthers;
    int lowest = 0;
    bool any = false;
    for (const auto& level : candidates) {
      if (data != nullptr && std::find(data->LevelIDsExcludedThisGame.begin(), data->LevelIDsExcludedThisGame.end(),
                                       level->LevelID) != data->LevelIDsExcludedThisGame.end())
        continue;
      const int wins = count(winsByID, level->LevelID);
      const int score = 100 * wins + (level->TemplateName.empty() ? wins : count(winsByTemplate, level->TemplateName));
      if (!any || score < lowest) {
        lowestFiles.clear();
        lowestOthers.clear();
        lowest = score;
        any = true;
      }
      if (score == lowest) (level->IsLevelEditorLevel() ? lowestFiles : lowestOthers).push_back(level);
    }
    const LevelList* chosen = nullptr;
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
      chosen = _tieBreakToWorkshopLevel ? &lowestFiles : &lowestOthers;
      _tieBreakToWorkshopLevel = !_tieBreakToWorkshopLevel;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(chosen->size()));
    const std::shared_ptr<LevelDescription>& level = (*chosen)[static_cast<std::size_t>(pick)];
    const ChallengeManager* challenges = ChallengeManager::Instance();
    const bool excludeDeflectors = challenges != nullptr &&
                                   challenges->HasGameplayModifier(GameplayModifierType::ExcludeLevelsWithDeflectors) &&
                                   (doesLegacyLevelContainEnemiesWithDeflectArrows(level->EnemyCounts) ||
                                    doesLevelIDHaveDeflectors(level->LevelID));
    const bool excludeInfantry = GameModeManager::ShouldExcludeLevelsWithInfantryCommandBots() &&
                                 doesLevelIDHaveInfantryCommandBots(level->LevelID);
    if (!excludeDeflectors && !excludeInfantry) return level->LevelID;
    if (data == nullptr) return {};
    data->LevelIDsExcludedThisGame.push_back(level->LevelID);
    data->SetDirty(true);
  }
}

std::string LevelManager::getStoryStartLevelForHighestMetaGameProgress() const {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  const MetagameProgress reached = progress != nullptr ? progress->GetProgress() : MetagameProgress::P0_None;
  const LevelDescription* best = nullptr;
  for (const auto& level : _storyModeLevels) {
    const MetagameProgress first = level->FirstLevelIfProgressReached;
    if (first == MetagameProgress::P0_None || first > reached) continue;
    if (best == nullptr || first > best->FirstLevelIfProgressReached) best = level.get();
  }
  if (best != nullptr) return best->LevelID;
  return _storyModeLevels.empty() ? std::string() : _storyModeLevels.front()->LevelID;
}

void LevelManager::ResetCurrentLevelToStart() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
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
  cache.emplace(key, answer);
  return answer;
}

bool LevelManager::doesLevelIDHaveDeflectors(const std::string& levelID) {
  return templateHas(levelID, _deflectorsByTemplate, false);
}

bool LevelManager::doesLevelIDHaveInfantryCommandBots(const std::string& levelID) {
  return templateHas(levelID, _infantryByTemplate, true);
}
