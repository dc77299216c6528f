#include "ui/photo/PhotoManager.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"

void PhotoManager::TriggerPhotoModeOnOff(bool on, bool force) {
  if (on == _isInPhotoMode) return;
  if (on && !_isPhotoModeActivatable && !force) return;
  _isInPhotoMode = on;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch(on ? GlobalEvents::EnteredPhotoMode : GlobalEvents::ExitedPhotoMode);
  }
}
