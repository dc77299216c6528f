#pragma once
// Every network event of the schema, in type-id order, with its listener
// interface I<Event>Listener and the single operation OnEvent. The event
// classes themselves live in their own files beside this one; the listener
// bases implement every interface declared here with an empty OnEvent.

// clang-format off
#define NET_GLOBAL_EVENTS(E)                                                                        \
  E(BodyPartDamageEvent, 3) E(UpgradeSelectionCompleteEvent, 4) E(ClientSelectedUpgradeEvent, 5)   \
  E(PlayCommentatorSpeechEvent, 8) E(HammerImpactEvent, 10) E(FireSpreadEvent, 11)                  \
  E(ArmorAppliedEvent, 12) E(DestroyArmorPieceEvent, 13) E(CreateAndDrawArrowEvent, 14)             \
  E(FireArrowEvent, 15) E(DestroyArrowEvent, 16) E(CancelArrowDrawEvent, 17)                        \
  E(DeflectedArrowEvent, 18) E(JumpPadEvent, 19) E(ClientLoadedLevelEvent, 20)                      \
  E(FireTrapStartTimeEvent, 21) E(TriggerActivatedEvent, 22) E(ForcefieldRepulsionEvent, 23)        \
  E(ClientWantsToPlayAgainEvent, 24) E(BlockSwordEvent, 25) E(ClientCustomize1v1GameEvent, 26)      \
  E(BattleRoyaleAdminCommandEvent, 28) E(CreateAutomatedLaserBlastEvent, 29)                        \
  E(MultiplayerKillEvent, 30) E(AllArmorDestroyedFromEMPEvent, 31)                                  \
  E(ActivateAutomatedLaserBlastEvent, 32) E(DismissAutomatedLaserBlastEvent, 33)                    \
  E(SwordVisualizationEvent, 34) E(DebugServerLogEvent, 35) E(ServerToClientsAdminCommand, 36)      \
  E(BodyPartDamageClientEvent, 37) E(DestroyArmorPieceClientEvent, 38)                              \
  E(HammerImpactClientEvent, 39) E(ClientCustomizeBattleRoyaleEvent, 40)                            \
  E(ClientRequestStreamingLevelDownload, 41) E(ClientRequestsStartingLevelNowEvent, 42)             \
  E(ClientRequestsFinalZoneActivation, 43) E(SendLevelDataEvent, 44)                                \
  E(ServerReceivedLevelFromClient, 45) E(HammerHitShieldEvent, 46)                                  \
  E(GenericStringForModdingEvent, 47) E(ClientRequestsUpgradeBotRelease, 48)                        \
  E(ArenaLiftStartedEvent, 49) E(BombDropperStartEvent, 50) E(ClientThinksEnemyDiedEvent, 51)       \
  E(ClientGarbageInfoEvent, 52) E(ServerRequestsGarbageInfoEvent, 53)                               \
  E(ClientCustomizeCoopGameEvent, 54) E(CreateCoopSpawnVFXEvent, 55) E(ClientEmoteEvent, 56)        \
  E(ClientCustomizeCharacterEvent, 57) E(ArenaLiftArrivedEvent, 58) E(ClientPicksChallengeEvent, 59) \
  E(MatchInstance, 60) E(DestructibleBlockDestroyedEvent, 61)
// clang-format on

// Events raised on an entity and received by that entity's listeners.
// clang-format off
#define NET_ENTITY_EVENTS(E) \
  E(SendFallingEvent, 6) E(AntiSpawnCampRepulsionEvent, 7) E(CreateKickVFXEvent, 9) E(DashEvent, 27)
// clang-format on

// clang-format off
#define NET_DECLARE_EVENT_LISTENER(Event, Id)        \
  class Event;                                       \
  class I##Event##Listener {                         \
   public:                                           \
    virtual ~I##Event##Listener() = default;         \
    virtual void OnEvent(Event& evnt) = 0;           \
  };
// clang-format on

NET_GLOBAL_EVENTS(NET_DECLARE_EVENT_LISTENER)
NET_ENTITY_EVENTS(NET_DECLARE_EVENT_LISTENER)

#undef NET_DECLARE_EVENT_LISTENER
