#include "input/aim/AutoAimController.h"

#include "core/persistence/ExperimentalBranchManager.h"
#include "flow/GameFlowManager.h"

bool AutoAimController::ShouldSlowTimeOnAttack() const {
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr || !flow->HasRoundStarted()) return false;
  const GameplayVariablesData& tuning = ExperimentalBranchManager::GameVarData();
  return IsLockedInMelee() ? tuning.AutoTarOn_SlowMoOnAttack() : tuning.AutoTarOff_SlowMoOnAttack();
}
