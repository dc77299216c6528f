#pragma once
// What every editor dialog tells the editor when it opens or closes: the
// tools hide or stop dragging and the camera waits.

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"

namespace leveleditordialogs {

inline void AnnounceOpenedOrClosed() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorDialogueOpenedOrClosed);
}

}  // namespace leveleditordialogs
