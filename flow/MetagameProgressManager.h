#pragma once
// The player's progress through the story's metagame. What is here so far:
// the current progress step and whether the first level was ever beaten; the steps' effects come with the game-flow
// code.

#include <string>

#include "core/Singleton.h"
#include "core/persistence/records/MetagameData.h"

class MetagameProgressManager : public Singleton<MetagameProgressManager> {
 public:
  using MetagameData = ::MetagameData;

  // Also raises the highest progress ever reached.
  void SetProgress(MetagameProgress progress) {
    _progress = progress;
    if (progress > _highestProgress) _highestProgress = progress;
  }
  MetagameProgress GetProgress() const { return _progress; }
  bool CurrentProgressHasReached(MetagameProgress progress) const { return _progress >= progress; }
  bool HighestProgressReached(MetagameProgress progress) const { return _highestProgress >= progress; }
  MetagameProgress GetHighestProgress() const { return _highestProgress; }
  // The highest progress ever reached is above 1, 4, 6 and 9.
  bool HasBeatChapter1() const { return _highestProgress > MetagameProgress::P1_EmperorArrived; }
  bool HasBeatChapter2() const { return _highestProgress > MetagameProgress::P4_HarvestStarted; }
  bool HasBeatChapter3() const { return _highestProgress > MetagameProgress::P6_EnteredFleetBeacon; }
  bool HasBeatChapter4() const { return _highestProgress > MetagameProgress::P9_ArrivedInSolarSystem; }
  // A restart at a chapter: the current progress only (the highest stays),
  // the last measured difficulty level cleared, no progress event.
  void ResetToChapter1() { resetTo(MetagameProgress::P0_None); }
  void ResetToChapter2() { resetTo(MetagameProgress::P2_FirstHumanEscaped); }
  void ResetToChapter3() { resetTo(MetagameProgress::P5_DestroyedAlphaCentauri); }
  void ResetToChapter4() { resetTo(MetagameProgress::P7_CompletedTowerAssault); }
  void ResetToChapter5() { resetTo(MetagameProgress::P10_ConqueredBattlecruiser); }
  // The level whose difficulty was last measured in the story.
  std::string DifficultyLastMeasuredForLevelID;
  // The player has beaten the first level at least once.
  bool HasBeatenFirstLevelOnce() const { return _hasBeatenFirstLevelOnce; }
  void SetHasBeatenFirstLevelOnce(bool beaten) { _hasBeatenFirstLevelOnce = beaten; }

 private:
  void resetTo(MetagameProgress progress) {
    _progress = progress;
    DifficultyLastMeasuredForLevelID.clear();
  }

  MetagameProgress _progress = MetagameProgress::P0_None;
  MetagameProgress _highestProgress = MetagameProgress::P0_None;
  bool _hasBeatenFirstLevelOnce = false;
};
