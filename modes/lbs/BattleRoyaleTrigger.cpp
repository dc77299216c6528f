/*
 * Lets a level object fire its receivers at chosen moments of a last-bot-standing match. Two
 * global events lead here, one for the match being about to start and one for a change of
 * progress, and each handler checks the level editor's fields before firing. Listeners are added
 * and removed together with the base trigger's, with a flag keeping the two sides paired.
 */
#include "modes/lbs/BattleRoyaleTrigger.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameFlowManager.h"
#include "modes/BattleRoyaleManager.h"

using Plain = engine::Delegate<void()>;

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    BattleRoyaleTrigger, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(BattleRoyaleTrigger, ForMatchAboutToStartServer, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(BattleRoyaleTrigger, ForWaitingRoomClosing, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(BattleRoyaleTrigger, ForFinalArea, IncludeInLevelEditor::Plain())}),
    ({}))

void BattleRoyaleTrigger::addEventListeners() {
  LevelEditorBaseTrigger::addEventListeners();
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag makes a repeated call harmless, as a second registration would be skipped. In editor
  // mode nothing is registered and the flag stays false, so removal needs no editor check of its
  // own.
  if (events == nullptr || GameFlowManager::IsInEditorMode() || _hasAddedMatchListeners) return;
  _hasAddedMatchListeners = true;
  events->AddEventListener(GlobalEvents::BattleRoyaleMatchIsAboutToStartServer,
                           Plain::Bind(this, &BattleRoyaleTrigger::onMatchAboutToStartServer));
  events->AddEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged,
                           Plain::Bind(this, &BattleRoyaleTrigger::onMatchProgressChanged));
}

void BattleRoyaleTrigger::removeEventListeners() {
  LevelEditorBaseTrigger::removeEventListeners();
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasAddedMatchListeners) return;
  _hasAddedMatchListeners = false;
  events->RemoveEventListener(GlobalEvents::BattleRoyaleMatchIsAboutToStartServer,
                              Plain::Bind(this, &BattleRoyaleTrigger::onMatchAboutToStartServer));
  events->RemoveEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged,
                              Plain::Bind(this, &BattleRoyaleTrigger::onMatchProgressChanged));
}

void BattleRoyaleTrigger::onMatchAboutToStartServer() {
  if (ForMatchAboutToStartServer) triggerAllReceiversAndEnemies(false);
}

// The event carries no stage, so the current one is read from the manager. With both fields set
// the trigger answers to either stage, and the single condition gives one firing per event.
void BattleRoyaleTrigger::onMatchProgressChanged() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (battle == nullptr) return;
  if ((ForWaitingRoomClosing && battle->IsProgress(BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers)) ||
      (ForFinalArea && battle->IsProgress(BattleRoyaleMatchProgress::CombatAreaShrinking)))
    triggerAllReceiversAndEnemies(true);
}
