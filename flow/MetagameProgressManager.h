#pragma once
// The player's progress through the story's metagame. What is here so far:
// the current progress step and whether the first level was ever beaten; the steps' effects come with the game-flow
// code.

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
  // The player has beaten the first level at least once.
  bool HasBeatenFirstLevelOnce() const { return _hasBeatenFirstLevelOnce; }
  void SetHasBeatenFirstLevelOnce(bool beaten) { _hasBeatenFirstLevelOnce = beaten; }

 private:
  MetagameProgress _progress = MetagameProgress::P0_None;
  MetagameProgress _highestProgress = MetagameProgress::P0_None;
  bool _hasBeatenFirstLevelOnce = false;
};
