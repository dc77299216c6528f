#pragma once
// Gives the robots of other online players their name tags: when a robot's
// backend id arrives, or a player's record arrives or is renamed, and after
// every cutscene (whose start released the tags). A tag comes a second after
// the name is known, only on a client, never for the player's own robot, an
// AI-driven robot or one that already has a tag.

#include <string>

#include "core/Singleton.h"
#include "engine/core/Routine.h"
#include "net/schema/states/PlayerInfoState.h"

class Character;

class CharacterNameTagManager : public Singleton<CharacterNameTagManager> {
 public:
  float HideNameTagsAtDistance = 40.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onCharacterGotPlayFabID(Character* character);
  void onPlayerInfoChanged(IPlayerInfoState* record);
  void onCutsceneExited();
  void updateNameTag(Character* character);
  engine::Routine addNameTagDelayed(engine::Ref<Character> character, std::string name);

  bool _listening = false;
};
