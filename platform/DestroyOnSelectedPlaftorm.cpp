/*
 * Compares the build flavour and the operating system compiled for with the ticked switches once,
 * in Awake, and destroys the whole object on a match.
 */
#include "platform/DestroyOnSelectedPlaftorm.h"

#include "engine/core/GameObject.h"

namespace {
#ifdef _WIN32
constexpr bool kRunsOnWindows = true;
#else
constexpr bool kRunsOnWindows = false;
#endif
}  // namespace

bool DestroyOnSelectedPlaftorm::ShouldDestroy(BuildFlavour flavour, bool runsOnWindows) const {
  switch (flavour) {
    case BuildFlavour::PS4: return _ps4;
    case BuildFlavour::XboxOne: return _xBoxOne;
    case BuildFlavour::Switch: return _nintendoSwitch;
    // The desktop builds are the Windows player only when they run there.
    case BuildFlavour::Windows:
    case BuildFlavour::Steam:
    // With _pc ticked, a Steam build on Linux still gives false and keeps the object.
    case BuildFlavour::Itch: return _pc && runsOnWindows;
    default: return false;
  }
}

void DestroyOnSelectedPlaftorm::Awake() {
  if (ShouldDestroy(GameVersionManager::kFlavour, kRunsOnWindows)) engine::Destroy(gameObject());
}
