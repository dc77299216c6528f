#pragma once
// The player's saved progress through the story's metagame. What is here so
// far: the record and the progress steps; the steps' effects come with the
// game-flow code.

#include "core/persistence/JsonMapping.h"

enum class MetagameProgress {
  P0_None = 0,
  P1_EmperorArrived = 1,
  P2_FirstHumanEscaped = 2,
  P3_ReachedAlphaCentauri = 3,
  P4_HarvestStarted = 4,
  P5_DestroyedAlphaCentauri = 5,
  P6_EnteredFleetBeacon = 6,
  P7_CompletedTowerAssault = 7,
  P8_SpawnedInBattleCruiser = 8,
  P9_ArrivedInSolarSystem = 9,
  P10_ConqueredBattlecruiser = 10,
  P11_StartedSpaceCombat = 11,
  P12_DefeatedStoryMode = 12,
};

struct MetagameData {};

template <>
struct JsonRecordTraits<MetagameData> {
  static constexpr std::string_view name = "MetagameProgressManager+MetagameData";
  template <class V>
  static void members(V&) {}
};
