#pragma once
// The player's allies: the story ally who follows the player from level to
// level, and the allies a level or a mode gives the player.
//
// What is here so far: the name tag an ally made in play gets (outside
// cutscenes), the story allies the story code registers, which outlive a
// level's clean-up, the second human (the story ally's robot), and
// destroying all allies when a run is cleaned up; spawning allies comes with
// the allies code.
#include <algorithm>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "robots/Character.h"
#include "story/CutSceneManager.h"

class PlayerAllyManager : public Singleton<PlayerAllyManager> {
 public:
  static void CreateLevelEditorAllyNameTag(Character* character) {
    if (character == nullptr || CutSceneManager::IsInCutscene()) return;
    character->SetHasNameTag(true);
  }
  // Marks the robot as the player's story ally (it survives level clean-ups).
  void AddStoryModeAlly(Character* ally) {
    if (ally != nullptr && !IsStoryModeAlly(ally)) _storyAllies.emplace_back(ally);
  }
  static bool IsStoryModeAlly(const Character* character) {
    const PlayerAllyManager* manager = Instance();
    if (manager == nullptr || character == nullptr) return false;
    return std::any_of(manager->_storyAllies.begin(), manager->_storyAllies.end(),
                       [&](const engine::Ref<Character>& ally) { return ally.get() == character; });
  }
  // Destroys every living player-team robot that is neither a clone nor the main player.
  // The second human (the story ally) is a robot now: remembered, kept
  // through level clean-ups and given the ally's name tag.
  void SetSecondHumanAndCreateNametag(Character* secondHuman) {
    _secondHuman = secondHuman;
    AddStoryModeAlly(secondHuman);
    CreateLevelEditorAllyNameTag(secondHuman);
  }
  bool IsSecondHumanAlive() const { return _secondHuman && _secondHuman->IsAlive(); }

  void DestroyAllPlayerAllies() {
    for (Character* ally : engine::FindObjectsOfType<Character>()) {
      if (ally->IsPlayerTeam && !ally->IsNeutral && !ally->IsMainPlayer()) engine::Destroy(ally->gameObject());
    }
    _storyAllies.clear();
  }

 private:
  std::vector<engine::Ref<Character>> _storyAllies;
  engine::Ref<Character> _secondHuman;
};
