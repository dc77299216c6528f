/*
 * Converts the text used in level tables into enumeration values, and a difficulty tier back into
 * its text. Constant tables pair names with values, and each public parser hands its own table to
 * one shared template, which tries the names first and a decimal number second. Text that fits
 * neither gives an empty optional, so the choice of a fallback is left to the caller. The reverse
 * lookup scans the tier table by value instead. Nothing here holds mutable state, so the calls
 * need no set-up and no particular order.
 */
#include "flow/levels/LevelTableNames.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace {

// The array size is written by hand, so a new row needs the count raised with it. Too small a
// count fails to compile; too large a one leaves a value-initialised row with an empty name, and
// parse would then accept empty text as the value zero. DifficultyTierName reads this table
// backwards, so if a value appeared twice the first row would supply its name.
constexpr std::array<std::pair<std::string_view, DifficultyTier>, 9> kTiers{{
    {"None", DifficultyTier::None},
    {"Bronze", DifficultyTier::Bronze},
    {"Silver", DifficultyTier::Silver},
    {"Gold", DifficultyTier::Gold},
    {"Diamond", DifficultyTier::Diamond},
    {"Titanium", DifficultyTier::Titanium},
    {"Uranium", DifficultyTier::Uranium},
    {"Insanium", DifficultyTier::Insanium},
    {"DebugTest", DifficultyTier::DebugTest},
}};

// Each string is matched whole, so "Bowman2" and "Bowman2_Stationary" cannot shadow one another,
// whatever the row order. Renaming an enumerator does not require a new string here; changing the
// string does stop existing table text from matching.
constexpr std::array<std::pair<std::string_view, EnemyType>, 77> kEnemyTypes{{
    {"None", EnemyType::None},
    {"Swordsman1", EnemyType::Swordsman1},
    {"Bowman1", EnemyType::Bowman1},
    {"SummonWalker", EnemyType::SummonWalker},
    {"Swordsman2", EnemyType::Swordsman2},
    {"Swordsman3", EnemyType::Swordsman3},
    {"Bowman2", EnemyType::Bowman2},
    {"Bowman3", EnemyType::Bowman3},
    {"Spidertron5000", EnemyType::Spidertron5000},
    {"HappyGarbageRobot", EnemyType::HappyGarbageRobot},
    {"AngryGarbageRobot", EnemyType::AngryGarbageRobot},
    {"Sprinter1", EnemyType::Sprinter1},
    {"Sprinter2", EnemyType::Sprinter2},
    {"SprinterBowman", EnemyType::SprinterBowman},
    {"Spidertron6000", EnemyType::Spidertron6000},
    {"Bowman2_Stationary", EnemyType::Bowman2_Stationary},
    {"Hammer1", EnemyType::Hammer1},
    {"Hammer2", EnemyType::Hammer2},
    {"Hammer3", EnemyType::Hammer3},
    {"JetpackHammer", EnemyType::JetpackHammer},
    {"EscapeGarbageRobot", EnemyType::EscapeGarbageRobot},
    {"Swordsman4", EnemyType::Swordsman4},
    {"Bowman4", EnemyType::Bowman4},
    {"Bowman4_Stationary", EnemyType::Bowman4_Stationary},
    {"KickBot", EnemyType::KickBot},
    {"Swordsman5", EnemyType::Swordsman5},
    {"Bowman5", EnemyType::Bowman5},
    {"FireRaptor", EnemyType::FireRaptor},
    {"BusinessSword", EnemyType::BusinessSword},
    {"ArmorBot", EnemyType::ArmorBot},
    {"BusinessHammer", EnemyType::BusinessHammer},
    {"FleetOverseer", EnemyType::FleetOverseer},
    {"BusinessJetpack", EnemyType::BusinessJetpack},
    {"CheerBot", EnemyType::CheerBot},
    {"Spear1", EnemyType::Spear1},
    {"Spear2", EnemyType::Spear2},
    {"Spear3", EnemyType::Spear3},
    {"Spear4", EnemyType::Spear4},
    {"JetpackSpear1", EnemyType::JetpackSpear1},
    {"JetpackSpear2", EnemyType::JetpackSpear2},
    {"AnalysisBot", EnemyType::AnalysisBot},
    {"FleetAnalysisBot1", EnemyType::FleetAnalysisBot1},
    {"FleetAnalysisBot2", EnemyType::FleetAnalysisBot2},
    {"FleetAnalysisBot3", EnemyType::FleetAnalysisBot3},
    {"FleetAnalysisBot4", EnemyType::FleetAnalysisBot4},
    {"FleetCaptain", EnemyType::FleetCaptain},
    {"PlayerDummy", EnemyType::PlayerDummy},
    {"Hammer5", EnemyType::Hammer5},
    {"Spear5", EnemyType::Spear5},
    {"LaserRaptor", EnemyType::LaserRaptor},
    {"KickBot2", EnemyType::KickBot2},
    {"BattleCruiser", EnemyType::BattleCruiser},
    {"BattleCruiserGatling", EnemyType::BattleCruiserGatling},
    {"BattleCruiserSniper", EnemyType::BattleCruiserSniper},
    {"BattleCruiserRam", EnemyType::BattleCruiserRam},
    {"RobotFighterShipGatling", EnemyType::RobotFighterShipGatling},
    {"RobotFighterShipLaser", EnemyType::RobotFighterShipLaser},
    {"BattleCruiserMissiles", EnemyType::BattleCruiserMissiles},
    {"MindSpaceAvatar", EnemyType::MindSpaceAvatar},
    {"HumanBattleCruiser", EnemyType::HumanBattleCruiser},
    {"AntiMissileEscortShip", EnemyType::AntiMissileEscortShip},
    {"BattlecruiserFlagship", EnemyType::BattlecruiserFlagship},
    {"EmperorCombat", EnemyType::EmperorCombat},
    {"EmperorNonCombat", EnemyType::EmperorNonCombat},
    {"ImperialRepairBot", EnemyType::ImperialRepairBot},
    {"MindSpaceHammer", EnemyType::MindSpaceHammer},
    {"MindSpaceSpear", EnemyType::MindSpaceSpear},
    {"MindSpaceSpidertron", EnemyType::MindSpaceSpidertron},
    {"FleetCaptain2", EnemyType::FleetCaptain2},
    {"FleetCaptain3", EnemyType::FleetCaptain3},
    {"FleetCaptain4", EnemyType::FleetCaptain4},
    {"FleetCaptain5", EnemyType::FleetCaptain5},
    {"FleetCaptain6", EnemyType::FleetCaptain6},
    {"Zombie1", EnemyType::Zombie1},
    {"Zombie2", EnemyType::Zombie2},
    {"Zombie3", EnemyType::Zombie3},
    {"Zombie4", EnemyType::Zombie4},
}};

// The P-number belongs to the name: "P3_ReachedAlphaCentauri" matches a row, while "P3" alone
// matches none, fails as a number at its first letter and gives nullopt.
constexpr std::array<std::pair<std::string_view, MetagameProgress>, 13> kProgress{{
    {"P0_None", MetagameProgress::P0_None},
    {"P1_EmperorArrived", MetagameProgress::P1_EmperorArrived},
    {"P2_FirstHumanEscaped", MetagameProgress::P2_FirstHumanEscaped},
    {"P3_ReachedAlphaCentauri", MetagameProgress::P3_ReachedAlphaCentauri},
    {"P4_HarvestStarted", MetagameProgress::P4_HarvestStarted},
    {"P5_DestroyedAlphaCentauri", MetagameProgress::P5_DestroyedAlphaCentauri},
    {"P6_EnteredFleetBeacon", MetagameProgress::P6_EnteredFleetBeacon},
    {"P7_CompletedTowerAssault", MetagameProgress::P7_CompletedTowerAssault},
    {"P8_SpawnedInBattleCruiser", MetagameProgress::P8_SpawnedInBattleCruiser},
    {"P9_ArrivedInSolarSystem", MetagameProgress::P9_ArrivedInSolarSystem},
    {"P10_ConqueredBattlecruiser", MetagameProgress::P10_ConqueredBattlecruiser},
    {"P11_StartedSpaceCombat", MetagameProgress::P11_StartedSpaceCombat},
    {"P12_DefeatedStoryMode", MetagameProgress::P12_DefeatedStoryMode},
}};

// Covers the declared values 0 to 10. A tag added to the enumeration but not to this table could
// be read only by its number.
constexpr std::array<std::pair<std::string_view, LevelTags>, 11> kTags{{
    {"None", LevelTags::None},
    {"GarbageEscape", LevelTags::GarbageEscape},
    {"GarbageBotEscape", LevelTags::GarbageBotEscape},
    {"NoTwitch", LevelTags::NoTwitch},
    {"LevelEditor", LevelTags::LevelEditor},
    {"ShowBigArenaTVOnStart", LevelTags::ShowBigArenaTVOnStart},
    {"WaitingRoom", LevelTags::WaitingRoom},
    {"TransferConsciousnessToKiller", LevelTags::TransferConsciousnessToKiller},
    {"DebugCoop", LevelTags::DebugCoop},
    {"CoopWaitingRoom", LevelTags::CoopWaitingRoom},
    {"ResetDifficultyTracking", LevelTags::ResetDifficultyTracking},
}};

// A decimal number is taken as the value itself (a value the enumeration
// does not declare included, as a number cast to it would be).
template <class E, std::size_t N>
std::optional<E> parse(const std::array<std::pair<std::string_view, E>, N>& names, std::string_view text) {
  // Names win over numbers, and the first equal name ends the scan. The comparison is exact, so
  // "gold" or "Gold " does not find "Gold".
  for (const auto& [name, value] : names)
    if (name == text) return value;
  std::int32_t number = 0;
  const char* end = text.data() + text.size();
  // from_chars works on a pointer range, which suits a string_view that may lack a terminating
  // null. It reports failure through its result rather than by throwing, and accepts a leading
  // minus but no plus sign or leading space.
  const auto [ptr, error] = std::from_chars(text.data(), end, number);
  // The whole text must be the number. For LevelTags, "3" gives NoTwitch; "3a" stops before the
  // "a", so ptr differs from end and the text is refused; "3000000000" exceeds 32 bits and sets
  // error.
  if (!text.empty() && error == std::errc() && ptr == end) return static_cast<E>(number);
  return std::nullopt;
}

}  // namespace

namespace LevelTableNames {

// In all four parsers the text "None" succeeds and returns an optional holding the None value or,
// for progress, matches no row because that entry is spelled "P0_None". Callers must keep a parsed
// None apart from nullopt.
std::optional<DifficultyTier> ParseDifficultyTier(std::string_view text) { return parse(kTiers, text); }
std::optional<EnemyType> ParseEnemyType(std::string_view text) { return parse(kEnemyTypes, text); }
std::optional<MetagameProgress> ParseMetagameProgress(std::string_view text) { return parse(kProgress, text); }
std::optional<LevelTags> ParseLevelTag(std::string_view text) { return parse(kTags, text); }

// The returned view points at a string literal, so it stays valid for the life of the program.
std::string_view DifficultyTierName(DifficultyTier tier) {
  for (const auto& [name, value] : kTiers)
    if (value == tier) return name;
  // Parsing and naming are not exact inverses: a tier read from a number that no row holds comes
  // back as "None", the same text as the real None tier.
  return "None";
}

}  // namespace LevelTableNames
