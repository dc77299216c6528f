/*
 * Turns a mode into its name by table lookup, with "Unknown" for numbers outside the table.
 */
#include "flow/GameMode.h"

#include <array>

std::string_view GameModeName(GameMode mode) {
  // The entries follow the enum's numbers, so the mode is its own index: Challenge is 4 and picks
  // the fifth entry. A mode added to the enum needs its name at the matching place.
  static constexpr std::array<std::string_view, 12> kNames = {"None",
                                                              "Story",
                                                              "Endless",
                                                              "Twitch",
                                                              "Challenge",
                                                              "LevelEditor",
                                                              "SingleLevelPlaytest",
                                                              "MultiplayerDuel",
                                                              "BattleRoyale",
                                                              "EndlessCoop",
                                                              "CoopChallenge",
                                                              "Adventure"};
  // The enum's number is signed, so both ends are tested before the cast to size_t; -1 and 12 both
  // miss the table.
  const auto index = static_cast<std::int32_t>(mode);
  if (index >= 0 && index < static_cast<std::int32_t>(kNames.size())) return kNames[static_cast<std::size_t>(index)];
  return "Unknown";
}
