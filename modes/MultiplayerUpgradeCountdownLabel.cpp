/*
 * Polls the local player's remaining upgrade time each frame and writes it as whole seconds.
 */
#include "modes/MultiplayerUpgradeCountdownLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/GameModeManager.h"
#include "online/MultiplayerPlayerInfoManager.h"

// 12.4 gives "(12s)", while 0.5 and -1 both give 0 and so an empty text. A caller starting with
// shownSeconds at -1 gets its first text written in any case.
void MultiplayerUpgradeCountdownLabel::Format(float secondsLeft, int& shownSeconds, engine::Text& label) {
  const int n = std::max(static_cast<int>(std::lrint(secondsLeft)), 0);
  if (n == shownSeconds) return;
  shownSeconds = n;
  label.SetText(n > 0 ? "(" + std::to_string(n) + "s)" : std::string());
}

void MultiplayerUpgradeCountdownLabel::Update() {
  if (!Label) return;
  const float left = GameModeManager::IsMultiplayer()
                         ? MultiplayerPlayerInfoManager::GetTimeLeftForLocalPlayerToSelectUpgrades()
                         : -1.0f;
  Format(left, _shownSeconds, *Label);
}
