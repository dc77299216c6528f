#pragma once
// Small achievement events carried on the bus as "SimpleAchivementEvent"
// and counted by the achievement code.

enum class SimpleAchievementEvent {
  ClickedVornakLogo = 2,
};
