#pragma once
// The player's progress through the story's metagame. What is here so far:
// the saved record and the current progress step; the steps' effects come
// with the game-flow code.

#include "core/Singleton.h"
#include "core/persistence/JsonMapping.h"

enum class MetagameProgress {
  P0_None = 0,
  P10_ConqueredBattlecruiser = 10,
  P12_DefeatedStoryMode = 12,
};

class MetagameProgressManager : public Singleton<MetagameProgressManager> {
 public:
  struct MetagameData {};

  void SetProgress(MetagameProgress progress) { _progress = progress; }
  MetagameProgress GetProgress() const { return _progress; }

 private:
  MetagameProgress _progress = MetagameProgress::P0_None;
};

template <>
struct JsonRecordTraits<MetagameProgressManager::MetagameData> {
  static constexpr std::string_view name = "MetagameProgressManager+MetagameData";
  template <class V>
  static void members(V&) {}
};
