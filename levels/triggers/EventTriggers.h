#pragma once
// Zones that fire on what happens in the game rather than on other zones: a
// clone being activated, a level having loaded or unloaded, the space-combat
// tutorial ending, a co-op game's waiting room being over, everybody inside a volume having left or died, all marked
// asteroids or blocks having been hit, or the player pressing the use button
// near the zone. Also the marker that lets a non-robot object count as the
// player for the zones robots enter.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"

namespace engine {
class Collider;
class GameObject;
class Template;
}  // namespace engine
class Asteroid;
class Character;
class FirstPersonMover;
class LevelEditorDestructibleBlock;

class CloneActivatedTrigger : public LevelEditorBaseTrigger {
 public:
  bool TriggerBeforeActivation = false;
  VORNAK_LEVEL_EDITOR_FIELDS(CloneActivatedTrigger)

 protected:
  void addEventListeners() override;
  void removeEventListeners() override;

 private:
  void triggerNow();
  const char* eventName() const;
};

class LevelLoadedTrigger : public LevelEditorBaseTrigger {
 public:
  bool OnThisTriggerCreated = false;
  bool OnLevelLoadFinished = false;
  bool OnLevelUnloaded = false;
  float Delay = 0.0f;
  float TimeToTrigger() const { return _timeToTrigger; }
  VORNAK_LEVEL_EDITOR_FIELDS(LevelLoadedTrigger)

 protected:
  void Start() override;
  void Update() override;
  void addEventListeners() override;
  void removeEventListeners() override;

 private:
  void triggerNowOrAfterDelay();
  float _timeToTrigger = -1.0f;
  bool _listensToSpawned = false;
  bool _listensToUnloaded = false;
};

class LevelLoaderFinishedTrigger : public LevelEditorBaseTrigger {
 public:
  void DispatchTheTrigger() { triggerAllReceiversAndEnemies(true); }
  VORNAK_LEVEL_EDITOR_FIELDS(LevelLoaderFinishedTrigger)
};

class StoryTutorialTrigger : public LevelEditorBaseTrigger {
 public:
  bool OnSpaceCombatTutorialFinished = false;
  VORNAK_LEVEL_EDITOR_FIELDS(StoryTutorialTrigger)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onTutorialFinished();
  bool _listens = false;
};

// Fires when a co-op game's waiting room is over (its wait for players has
// ended), when so set; only the server fires it. Never listens in the level
// editor.
class CoopTrigger : public LevelEditorBaseTrigger {
 public:
  bool OnWaitingRoomOver = false;
  VORNAK_LEVEL_EDITOR_FIELDS(CoopTrigger)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onWaitingForPlayersComplete();
  bool _listens = false;
};

class NobodyInsideTrigger : public LevelEditorBaseTrigger {
 public:
  std::size_t CountInside() const { return _allCharactersInsideArea.size(); }
  VORNAK_LEVEL_EDITOR_FIELDS(NobodyInsideTrigger)

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void onCharacterKilled(Character* character);
  void removeAndMaybeFire(Character* character);
  std::vector<engine::Ref<Character>> _allCharactersInsideArea;
  bool _listens = false;
};

class DestroyAsteroidsTrigger : public LevelEditorBaseTrigger {
 public:
  void CreateTargetingMarkers();
  void MakeTargetsIndestuctible();
  void MakeTargetsDestuctible();
  std::size_t CountListed() const { return _asteroidsToDestroy.size(); }
  VORNAK_LEVEL_EDITOR_FIELDS(DestroyAsteroidsTrigger)

 protected:
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void onAsteroidDamaged();
  std::vector<engine::Ref<Asteroid>> _asteroidsToDestroy;
};

class DestroyDestructibleBlocksTrigger : public LevelEditorBaseTrigger {
 public:
  std::size_t CountListed() const { return _blocksToDestroy.size(); }
  VORNAK_LEVEL_EDITOR_FIELDS(DestroyDestructibleBlocksTrigger)

 protected:
  void addEventListeners() override;
  void removeEventListeners() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void onBlockDestroyed();
  std::vector<engine::Ref<LevelEditorDestructibleBlock>> _blocksToDestroy;
};

class LevelEditorUseButtonTrigger : public LevelEditorBaseTrigger {
 public:
  std::string Description;
  float ActivationDistance = 0.0f;
  float WaitBetweenActivations = 0.0f;
  float HintScale = 1.0f;
  bool IgnoreInputDisabled = false;
  // Set on the template.
  const engine::Template* KeyboardHintTemplate = nullptr;
  float WaitBetweenHintRefreshes = 0.25f;
  const engine::Template* RangePreviewSphereTemplate = nullptr;

  bool CanBeActivated() const;
  engine::GameObject* KeyboardHint() const { return _keyboardHint.get(); }
  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorUseButtonTrigger)

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void addEventListeners() override;
  void removeEventListeners() override;

 private:
  void onUseKeyPressed(FirstPersonMover* player);
  void onUsePress();
  void onSelectionChanged();
  void onValueChanged(const std::string& fieldName);
  void refreshHint();
  void showKeyboardHint();
  void hideKeyboardHint();
  void removeKeyboardHint();
  void setTouchUseButton(bool visible);
  void showRangePreview();

  engine::Ref<engine::GameObject> _keyboardHint;
  float _timeToRefreshHint = 0.0f;
  engine::Ref<engine::GameObject> _rangePreviewSphere;
  float _lastActivationTime = -1.0e9f;
  bool _listensToSelection = false;
  bool _listensToValues = false;
};

// Marks a collider that counts as the player entering a robot-entered zone.
class ConsciousnessTransferTriggerActivator : public engine::Behaviour {};
