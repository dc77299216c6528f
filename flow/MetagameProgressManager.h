#pragma once
// The player's progress through the story's metagame. What is here so far:
// the current progress step; the steps' effects come with the game-flow code.

#include "core/Singleton.h"
#include "core/persistence/records/MetagameData.h"

class MetagameProgressManager : public Singleton<MetagameProgressManager> {
 public:
  using MetagameData = ::MetagameData;

  void SetProgress(MetagameProgress progress) { _progress = progress; }
  MetagameProgress GetProgress() const { return _progress; }

 private:
  MetagameProgress _progress = MetagameProgress::P0_None;
};
