/*
 * Two markers switch their object on or off when the LevelEditorStarted event arrives. Each
 * subscribes in Start and unsubscribes in OnDestroy.
 */
#include "editor/animation/AlwaysHideFromLevelEditor.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"

namespace {

// Adds or removes one marker's handler. The callback is rebuilt from marker and handler each time,
// so removal must pass the same pair as adding did.
template <class T>
void listen(T* marker, void (T::*handler)(), bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto callback = GlobalEventManager::Callback::Bind(marker, handler);
  if (add)
    events->AddEventListener(GlobalEvents::LevelEditorStarted, callback);
  else
    events->RemoveEventListener(GlobalEvents::LevelEditorStarted, callback);
}

}  // namespace

void AlwaysHideFromLevelEditor::Start() {
  listen(this, &AlwaysHideFromLevelEditor::onLevelEditorStarted, true);
  _isListening = true;
}

void AlwaysHideFromLevelEditor::OnDestroy() {
  // An object destroyed before its Start ran has nothing to remove.
  if (_isListening) listen(this, &AlwaysHideFromLevelEditor::onLevelEditorStarted, false);
  _isListening = false;
}

void AlwaysHideFromLevelEditor::onLevelEditorStarted() { gameObject()->SetActive(false); }

void AlwaysShowWhenLevelEditorActive::Start() {
  // The listener outlives the object's hiding: a behaviour of an inactive
  // object still hears the bus.
  listen(this, &AlwaysShowWhenLevelEditorActive::onLevelEditorStarted, true);
  _isListening = true;
  // Hiding waits until Start, after the listener is added, so the object begins hidden and the
  // event can bring it back.
  gameObject()->SetActive(false);
}

void AlwaysShowWhenLevelEditorActive::OnDestroy() {
  if (_isListening) listen(this, &AlwaysShowWhenLevelEditorActive::onLevelEditorStarted, false);
  _isListening = false;
}

void AlwaysShowWhenLevelEditorActive::onLevelEditorStarted() { gameObject()->SetActive(true); }
