#pragma once
// The developers' in-game panel of cheats and match admin commands, one
// screen of the UI root. Most buttons act and close the panel; the skill
// point and the admin buttons other than start and spectate leave it open.
// Admin commands leave the client only for a player on the admin list.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

class DebugFPSMeasurementResultUIMenu;
class MobileServicesDebugMenu;
namespace MobileDebug {
class GameplayVariablesDebugMenu;
}

class DebugMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> m_forceTouchToggle;
  // The developer panels its third column opens, each over the menu.
  engine::Ref<MobileServicesDebugMenu> ServicesDebugMenu;
  engine::Ref<DebugFPSMeasurementResultUIMenu> PerformanceTestMenu;
  engine::Ref<MobileDebug::GameplayVariablesDebugMenu> GameplayVariablesMenu;

  // The panel, hidden: a column of cheats, a column of match admin commands,
  // a column opening the games-service, performance-test and gameplay
  // variables panels, the force-touch toggle and a close button (laid out by
  // data/ui/debug_menu.json).
  static DebugMenu* Create(engine::RectTransform* parent);

  void Show();
  void Hide();

  void OnKillAllEnemiesClicked();
  void OnKillPlayerClicked();
  void OnDisableAllEnemiesClicked();
  void OnIncreaseSkillPointsClicked();
  void OnResetDataClicked();
  void OnThrowErrorClicked();
  void OnTurnOnSwordCutVisualizationClicked();
  void OnTurnOffSwordCutVisualizationClicked();
  void OnTurnOnServerDebugLoggingClicked();
  void OnMakeOneEnemyBeOnPlayerTeamClicked();
  void OnStartBRMatchClicked();
  void OnAdminSpectateClicked();
  void OnMakePlayInvulnerable();
  void OnMakeOneEnemyBeOnPlayerTeam();
  void OnForcedShowTouchControlsChanged(bool force);

 protected:
  void Start() override;

 private:
  static engine::Routine waitThenEnterSpectateMode();
};
