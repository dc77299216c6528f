#pragma once
// A last-bot-standing trigger zone that fires at match moments instead of on
// contact: when the match is about to start (the server decides and tells
// the clients), when the waiting area closes and when the final zone starts
// closing (every peer fires as it sees the stage). A zone with several flags
// fires at each of its moments; in the level editor it hears no match.

#include "levels/triggers/LevelEditorBaseTrigger.h"

class BattleRoyaleTrigger : public LevelEditorBaseTrigger {
 public:
  bool ForMatchAboutToStartServer = false;
  bool ForWaitingRoomClosing = false;
  bool ForFinalArea = false;

  VORNAK_LEVEL_EDITOR_FIELDS(BattleRoyaleTrigger)

 protected:
  void addEventListeners() override;
  void removeEventListeners() override;

 private:
  void onMatchAboutToStartServer();
  void onMatchProgressChanged();
  bool _hasAddedMatchListeners = false;
};
