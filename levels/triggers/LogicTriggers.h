#pragma once
// Zones built from other zones, so a designer wires logic without code: fire
// when all or any of several zones have fired, later or at random intervals,
// or only for a spoken language, a story difficulty, an input device or the
// tutorial state. Each is a zone that is also a receiver of its input zones;
// when an input fires and the condition holds it fires its own zone. Also a
// zone fired from an animation, a dispatcher and a receiving zone that pass a
// signal over the event bus by a shared id, and a receiver that starts a
// speech sequence.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/triggers/ITriggerActivationReceiver.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"

// The common shape: a zone that listens to the zones of its input list.
class CombiningTrigger : public LevelEditorBaseTrigger, public ITriggerActivationReceiver, public IStringToggleList {
 public:
  int GetTriggerPriority() override { return 0; }
  void ActivateFromTrigger(const std::string& zoneID) override;
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override { return fieldName == inputListName(); }

 protected:
  void Start() override;
  // The field that names the input zones, its text, whether the picker
  // leaves out the trigger's own zone, and the firing flag.
  virtual const char* inputListName() const = 0;
  virtual const std::string& inputList() const = 0;
  virtual bool excludesOwnZone() const { return true; }
  // Called for an input while the object is active in the hierarchy.
  virtual void onInputFired(const std::string& zoneID) = 0;
};

class OrTrigger : public CombiningTrigger {
 public:
  std::string InputTriggers;
  VORNAK_LEVEL_EDITOR_FIELDS(OrTrigger)

 protected:
  const char* inputListName() const override { return "InputTriggers"; }
  const std::string& inputList() const override { return InputTriggers; }
  void onInputFired(const std::string&) override { triggerAllReceiversAndEnemies(false); }
};

class AndTrigger : public CombiningTrigger {
 public:
  std::string InputTriggers;
  bool ResetAfterActivation = false;
  VORNAK_LEVEL_EDITOR_FIELDS(AndTrigger)

 protected:
  void Start() override;
  const char* inputListName() const override { return "InputTriggers"; }
  const std::string& inputList() const override { return InputTriggers; }
  void onInputFired(const std::string& zoneID) override;

 private:
  std::set<std::string> _seenTriggers;
  std::size_t _triggerCount = 0;
};

class LanguageTrigger : public CombiningTrigger {
 public:
  std::string RestrictToSpokenLanguages;
  std::string InputTriggers;
  VORNAK_LEVEL_EDITOR_FIELDS(LanguageTrigger)

 protected:
  const char* inputListName() const override { return "InputTriggers"; }
  const std::string& inputList() const override { return InputTriggers; }
  void onInputFired(const std::string&) override;
};

class StoryDifficultyTrigger : public CombiningTrigger {
 public:
  bool Normal = false;
  bool Hard = false;
  bool Insane = false;
  std::string InputTriggers;
  // The condition and the firing; also callable from an animation.
  void TryActivate();
  VORNAK_LEVEL_EDITOR_FIELDS(StoryDifficultyTrigger)

 protected:
  const char* inputListName() const override { return "InputTriggers"; }
  const std::string& inputList() const override { return InputTriggers; }
  void onInputFired(const std::string&) override { TryActivate(); }
};

class ControlsModeTrigger : public CombiningTrigger {
 public:
  bool AllowKeyboardMouse = false;
  bool AllowController = false;
  bool AllowTouchControls = false;
  std::string StartTriggers;
  VORNAK_LEVEL_EDITOR_FIELDS(ControlsModeTrigger)

 protected:
  const char* inputListName() const override { return "StartTriggers"; }
  const std::string& inputList() const override { return StartTriggers; }
  bool excludesOwnZone() const override { return false; }
  void onInputFired(const std::string&) override;
};

class SeenTutorialTrigger : public CombiningTrigger {
 public:
  bool FinishedTuturial = false;
  std::string StartTriggers;
  VORNAK_LEVEL_EDITOR_FIELDS(SeenTutorialTrigger)

 protected:
  const char* inputListName() const override { return "StartTriggers"; }
  const std::string& inputList() const override { return StartTriggers; }
  bool excludesOwnZone() const override { return false; }
  void onInputFired(const std::string&) override;
};

class TriggerDelay : public CombiningTrigger {
 public:
  std::string StartTriggers;
  float TimeToWait = 0.0f;
  VORNAK_LEVEL_EDITOR_FIELDS(TriggerDelay)

 protected:
  const char* inputListName() const override { return "StartTriggers"; }
  const std::string& inputList() const override { return StartTriggers; }
  bool excludesOwnZone() const override { return false; }
  void onInputFired(const std::string&) override { StartRoutine(waitThenFire()); }

 private:
  engine::Routine waitThenFire();
};

class RandomDelayTrigger : public CombiningTrigger {
 public:
  std::string StartTriggers;
  std::string StopTriggers;
  float MinTimeToWait = 0.0f;
  float MaxTimeToWait = 0.0f;
  bool Looping = false;

  // Reacts to its zones whether or not its object is active.
  void ActivateFromTrigger(const std::string& zoneID) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override {
    return fieldName == "StartTriggers" || fieldName == "StopTriggers";
  }
  bool IsWaitingToActivate() const { return _isWaitingToActivate; }
  float TimeToWaitLeft() const { return _timeToWait; }
  VORNAK_LEVEL_EDITOR_FIELDS(RandomDelayTrigger)

 protected:
  void Start() override;
  void Update() override;
  const char* inputListName() const override { return "StartTriggers"; }
  const std::string& inputList() const override { return StartTriggers; }
  bool excludesOwnZone() const override { return false; }
  void onInputFired(const std::string&) override {}

 private:
  void drawWait();
  bool _isWaitingToActivate = false;
  float _timeToWait = 0.0f;
};

// A zone a level animation fires, when active and the language fits.
class AnimatedTrigger : public LevelEditorBaseTrigger {
 public:
  std::string OnlyForLanguage;
  void ActivateTheTrigger();
  VORNAK_LEVEL_EDITOR_FIELDS(AnimatedTrigger)
};

// Passes its zones' firing on over the bus by a shared id text.
class CrossSceneTriggerDispatcher : public engine::Behaviour,
                                    public ITriggerActivationReceiver,
                                    public IStringToggleList,
                                    public IHasLevelEditorFields {
 public:
  std::string DispatchFor;
  std::string CrossSceneTriggerID;

  void ActivateFromTrigger(const std::string&) override { Dispatch(); }
  int GetTriggerPriority() override { return 0; }
  void Dispatch();
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override { return fieldName == "DispatchFor"; }
  VORNAK_LEVEL_EDITOR_FIELDS(CrossSceneTriggerDispatcher)

 protected:
  void Start() override;
};

// Fires when the bus carries its id.
class CrossSceneTriggerReceiver : public LevelEditorBaseTrigger {
 public:
  std::string CrossSceneTriggerID;
  VORNAK_LEVEL_EDITOR_FIELDS(CrossSceneTriggerReceiver)

 protected:
  void addEventListeners() override;
  void removeEventListeners() override;

 private:
  void onDispatched(std::string id);
};

// Starts a speech sequence when its zones fire.
class TriggeredSpeechSequence : public engine::Behaviour,
                                public ITriggerActivationReceiver,
                                public IStringToggleList,
                                public IHasLevelEditorFields {
 public:
  std::string StartTriggers;
  std::string DialogueID;
  bool QueueIfTalking = false;
  float Delay = 0.0f;

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override { return fieldName == "StartTriggers"; }
  VORNAK_LEVEL_EDITOR_FIELDS(TriggeredSpeechSequence)

 protected:
  void Start() override;
};
