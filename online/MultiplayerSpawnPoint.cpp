#include "online/MultiplayerSpawnPoint.h"

#include "combat/melee/WeaponType.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "input/PlayerInputController.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "robots/CharacterModel.h"

namespace {

const engine::Template& padTemplate() {
  static const engine::Template pad(
      "MultiplayerSpawnPoint",
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<MultiplayerSpawnPoint>(); });
  return pad;
}

// The robot is still there to be built: attached and with a model.
bool standsForConstruction(const FirstPersonMover* robot) {
  return robot != nullptr && !robot->IsDetached() && robot->GetCharacterModel() != nullptr;
}

}  // namespace

void MultiplayerSpawnPoint::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::MultiplayerSpawnPoint,
                                  MultiplayerSpawnSpoint_Meta::Instance().typeKey(), padTemplate());
}

void MultiplayerSpawnPoint::Attached() {
  _isDetached = false;
  IMultiplayerSpawnSpoint* s = state();
  if (s == nullptr) return;
  s->Transform().Bind(transform());
  if (engine::net::Network::IsServer()) s->SetTeamIndex(TeamIndex);
}

void MultiplayerSpawnPoint::InitializeServer(int team, const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
  TeamIndex = team;
  transform()->SetPositionAndRotation(position, rotation);
  if (IMultiplayerSpawnSpoint* s = writableState()) s->SetTeamIndex(team);
}

void MultiplayerSpawnPoint::PlayConstructionSequenceForPlayer(FirstPersonMover* player) {
  if (player == nullptr) return;
  // The pad's screen has no idle pose to play the construction from yet: the longer wait.
  const float wait = 1.0f;
  if (PlayerInputController* input = player->GetPlayerInputController()) input->SetEnabled(false);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->ActivateClone);
  StartRoutine(construct(player, wait));
}

engine::Routine MultiplayerSpawnPoint::construct(engine::Ref<FirstPersonMover> robot, float wait) {
  co_await engine::Wait::Seconds(wait);
  if (!standsForConstruction(robot.get())) co_return;
  robot->GetCharacterModel()->ShowAllHiddenBodyPartsAndArmor();
  // Unequipped first, so the weapon it held while hidden is taken up again and shows.
  robot->SetEquippedWeaponType(WeaponType::None, false);
  for (const WeaponType weapon : {WeaponType::Sword, WeaponType::Bow, WeaponType::Hammer, WeaponType::Spear})
    if (robot->HasWeapon(weapon)) {
      robot->SetEquippedWeaponType(weapon, false);
      break;
    }
  co_await engine::Wait::Seconds(3.0f);
  if (!standsForConstruction(robot.get())) co_return;
  const engine::net::NetEntity* robotEntity = robot->entity();
  if (robotEntity != nullptr && robotEntity->HasControl()) robot->EnablePlayerInput();
  if (engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer())
    if (IFirstPersonMoverState* s = robot->GetState()) s->SetHasConstructionFinished(true);
}
