#include "modes/CoopUpgradeTimerUI.h"

#include <string>

#include "core/TimeManager.h"
#include "modes/ArenaCoopManager.h"
#include "ui/widgets/UIFactory.h"

CoopUpgradeTimerUI* CoopUpgradeTimerUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Screen("CoopUpgradeTimerUI", parent);
  engine::Text* label = UIFactory::Label("TimeLeftLabel", rect);
  label->SetSupportRichText(false);
  UIFactory::ApplyLayout(*rect, "coop_upgrade_timer");
  return UIFactory::Make<CoopUpgradeTimerUI>(rect, [&](CoopUpgradeTimerUI& timer) { timer.TimeLeftLabel = label; });
}

void CoopUpgradeTimerUI::Update() {
  const ArenaCoopManager* coop = ArenaCoopManager::Instance();
  const int seconds = coop != nullptr && !coop->IsDetached()
                          ? coop->GetSecondsLeftOfUpgradeTime(TimeManager::GetNetworkServerTime())
                          : -1;
  if (seconds < 0) {
    Hide();
    return;
  }
  if (TimeLeftLabel) TimeLeftLabel->SetText(std::to_string(seconds) + "s");
}
