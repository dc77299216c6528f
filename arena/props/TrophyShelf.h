#pragma once
// A shelf of trophies for completed challenges. Each shelf shows its share
// of the trophy list (from ShelfTrophyStartIndex, NumTrophiesPerShelf places
// spaced evenly from SpawnStart to SpawnEnd), rebuilt when the game restarts
// and when a challenge is completed; an empty shelf can hide itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class TrophyShelf : public engine::Behaviour {
 public:
  int NumTrophiesPerShelf = 3;
  int ShelfTrophyStartIndex = 0;
  bool HideShelfIfNoTrophies = false;
  engine::Ref<engine::Transform> SpawnStart;
  engine::Ref<engine::Transform> SpawnEnd;
  engine::Ref<engine::Transform> TrophyHolder;

  void RefreshTrophies();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _hasAddedListeners = false;
};
