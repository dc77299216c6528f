#pragma once
// The covers shown while a level loads: the plain LoadingScreen, and the
// ChapterLoadingScreen whose LoadingBar follows an asynchronous level load
// (the level file, then its objects made, then started) and which may stay
// up a little longer when the level asks for it.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class LoadingScreen : public engine::Behaviour {
 public:
  static LoadingScreen* Create(engine::RectTransform* parent);
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};

// A bar whose fill follows Progress (0..1); changes under 0.001 are not shown.
class LoadingBar : public engine::Behaviour {
 public:
  float Progress = 0.0f;
  engine::Ref<engine::Image> FillImage;

 protected:
  void Update() override;

 private:
  float _lastAmount = -1.0f;
};

enum class ChapterLoadingScreenState {
  NOT_STARTED = 0,
  LOADING_LEVEL = 1,
  LOADING_OBJECTS = 2,
  STARTING_OBJECTS = 3,
  DONE = 4
};

class ChapterLoadingScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> LoadingDetailsText;
  engine::Ref<::LoadingBar> LoadingBar;

  static ChapterLoadingScreen* Create(engine::RectTransform* parent);

  void Show();
  void StartLoadingLevelFile() { _screenState = ChapterLoadingScreenState::LOADING_LEVEL; }
  void StartLoadingObjects(int totalObjects);
  void CountDeserializedObject() { --_objectsToInstantiateRemaining; }
  void StartStartingObjects(int totalObjects);
  void CountStartedObject() { --_objectstoAwakenRemaining; }
  // Hides at once, or after the level's DelayLoadingScreenHiding delay.
  void TryHideLoadingScreen();
  void Hide() { gameObject()->SetActive(false); }

  ChapterLoadingScreenState state() const { return _screenState; }
  // The progress the level load reported.
  int ObjectsToInstantiateTotal() const { return _objectsToInstantiateTotal; }
  int ObjectsToInstantiateRemaining() const { return _objectsToInstantiateRemaining; }
  int ObjectsToAwakenTotal() const { return _objectsToAwakenTotal; }
  int ObjectsToAwakenRemaining() const { return _objectstoAwakenRemaining; }

 protected:
  void Update() override;

 private:
  void updateBar();
  engine::Routine hideAfter(float seconds);

  int _objectsToInstantiateRemaining = 0;
  int _objectstoAwakenRemaining = 0;
  ChapterLoadingScreenState _screenState = ChapterLoadingScreenState::NOT_STARTED;
  [[maybe_unused]] float _timeOfLastObject = 0.0f;
  int _objectsToInstantiateTotal = 0;
  int _objectsToAwakenTotal = 0;
};
