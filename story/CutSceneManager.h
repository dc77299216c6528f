#pragma once
// Whether a cutscene is running: the cutscenes set and clear the flag, and it
// tells the rest of the game through "CutsceneEntered" and "CutsceneExited";
// and whether game footage is being captured.

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"

class CutSceneManager {
 public:
  static bool IsInCutscene() { return _isInCutscene; }
  // Game footage is being captured (a trailer camera runs).
  static bool IsCapturingGameFootage() { return _isCapturingGameFootage; }
  static void SetCapturingGameFootage(bool capturing) { _isCapturingGameFootage = capturing; }
  static void SetIsInCutscene(bool inCutscene) {
    _isInCutscene = inCutscene;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->Dispatch(inCutscene ? GlobalEvents::CutsceneEntered : GlobalEvents::CutsceneExited);
    }
  }

 private:
  static inline bool _isInCutscene = false;
  static inline bool _isCapturingGameFootage = false;
};
