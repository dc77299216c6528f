#pragma once
// Small achievement events carried on the bus as "SimpleAchivementEvent":
// the title screen's logo click, the web-link buttons' own values and the
// garbage force field's repulses.

enum class SimpleAchievementEvent {
  None = 0,
  ClickedOmbreltButton = 1,
  ClickedVornakLogo = 2,
  ForcefieldRepulsedClone = 3,
  EmperorRepulsedPlayer = 4,
};
