#pragma once
// Small achievement events carried on the bus as "SimpleAchivementEvent"
// and counted by the achievement code.

enum class SimpleAchievementEvent {
  None = 0,
  ClickedVornakLogo = 2,
};
