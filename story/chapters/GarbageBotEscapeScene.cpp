#include "story/chapters/GarbageBotEscapeScene.h"

#include "arena/DirectionalLightManager.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "arena/props/SkyBoxManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "story/cutscenes/CutSceneManager.h"

namespace {
using Callback = GlobalEventManager::Callback;
}

void GarbageBotEscapeScene::Awake() { CutSceneManager::SetGarbageBotEscapeScene(this); }

void GarbageBotEscapeScene::Initialize() {
  if (engine::GameObject* markers = TravelPointsRoot.get()) markers->SetActive(false);
  for (AutomatedLaserTrigger* laser : gameObject()->GetComponentsInChildren<AutomatedLaserTrigger>(true))
    laser->SetEnabled(false);
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || _hasAddedEventListeners) return;
  events->AddEventListener(GlobalEvents::EscapeBotPickedUpPlayer,
                           Callback::Bind(this, &GarbageBotEscapeScene::onEscapeBotPickedUpPlayer));
  _hasAddedEventListeners = true;
}

void GarbageBotEscapeScene::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::EscapeBotPickedUpPlayer,
                                Callback::Bind(this, &GarbageBotEscapeScene::onEscapeBotPickedUpPlayer));
  _hasAddedEventListeners = false;
}

void GarbageBotEscapeScene::onEscapeBotPickedUpPlayer() {
  AudioManager* audio = AudioManager::Instance();
  if (const AudioLibrary* library = AudioLibrary::Instance(); audio != nullptr && library != nullptr)
    audio->PlayMusicClip(library->Chapter2GarbageChaseMusic, true, true);
  if (SkyBoxManager* skies = SkyBoxManager::Instance()) skies->SetChapter2EscapeFog();
}

void GarbageBotEscapeScene::OnGarbageRobotArrivedAtHideoutEntrance() {
  ++_timesArrivedAtHideoutEntrance;
  if (DirectionalLightManager* lights = DirectionalLightManager::Instance())
    lights->TweenArenaLightIntensityTo(0.0f, LightDropHash);
}

void GarbageBotEscapeScene::OnGarbageRobotDroppedPlayer() {
  ++_timesPlayerDropped;
  if (::HideoutBuilding* hideout = HideoutBuilding.get()) hideout->OnPlayerDroppedByGarbageBot();
}
