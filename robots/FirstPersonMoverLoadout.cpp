// A humanoid robot's loadout: its visible model (built once), the upgrades
// turned into energy, weapons and their variants, armour, abilities, fire
// resistance and size; the weapon in hand (keys, next weapon, the wait after
// a strike, the server's choice), the upper-body animator that goes with it,
// the attack speed and the hammer's idle sway; and the glue to abilities.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ai/controllers/AISwordsmanController.h"
#include "combat/abilities/Ability.h"
#include "combat/abilities/EnergySource.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponManager.h"
#include "combat/melee/WeaponModel.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "robots/SwordBlockArea.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

using engine::Vector3;
using engine::net::Network;

namespace {

// The weapons each unlock upgrade adds, in the order a refresh adds them.
struct WeaponUnlock {
  UpgradeType upgrade;
  // A row that unlocks one weapon fills its second slot with None, which RefreshUpgrades skips.
  WeaponType weapons[2];
};
// The order of the rows matters. RefreshUpgrades appends in this order, and initialisation puts
// the front of the list in the robot's hand, so a robot that unlocks both sword and bow starts
// with the sword. ShieldSize both unlocks the shield and later sets its scale.
constexpr WeaponUnlock kWeaponUnlocks[] = {
    {UpgradeType::SwordUnlock, {WeaponType::Sword, WeaponType::None}},
    {UpgradeType::BowUnlock, {WeaponType::Bow, WeaponType::None}},
    {UpgradeType::Hammer, {WeaponType::Hammer, WeaponType::None}},
    {UpgradeType::FireGrenade, {WeaponType::Grenade, WeaponType::None}},
    {UpgradeType::SpearUnlock, {WeaponType::Spear, WeaponType::None}},
    {UpgradeType::ShieldSize, {WeaponType::Shield, WeaponType::None}},
    {UpgradeType::DualWieldingSwordHammer, {WeaponType::DualSword, WeaponType::DualHammer}},
    {UpgradeType::Claws, {WeaponType::ClawRight, WeaponType::ClawLeft}},
};

bool contains(const std::vector<WeaponType>& list, WeaponType weapon) {
  return std::find(list.begin(), list.end(), weapon) != list.end();
}

// The body a backend player picked; none without the catalogue.
const engine::Template* customizedModel(const std::string& playFabID) {
  const MultiplayerCharacterCustomizationManager* customization = MultiplayerCharacterCustomizationManager::Instance();
  return customization != nullptr ? customization->GetCharacterModel(playFabID) : nullptr;
}

// GetEquippedWeapons returns a reference, so the empty answer needs an object that outlives the
// call.
const std::vector<WeaponType>& noWeapons() {
  static const std::vector<WeaponType> none;
  return none;
}

}  // namespace

// ---- initialisation ---------------------------------------------------------------------

void FirstPersonMover::initializeCharacterModelAndUpgrades() {
  // A robot already killed when its state is known gets no body at all: it leaves its session, is
  // switched off, and returns before _hasInitializedCharacter is set.
  if (!IsDetached() && state() != nullptr && state()->HasBeenKilled()) {
    // The robot's own network: tests and a host may run more than one.
    if (engine::net::NetEntity* networkEntity = entity()) networkEntity->session().Detach(networkEntity);
    gameObject()->SetActive(false);
    return;
  }
  _hasInitializedCharacter = true;
  // Running the initialisation again keeps the existing body, while the weapon and ability lists
  // below are rebuilt from empty.
  if (!_characterModel) {
    const std::string playFabID = GetPlayFabID();
    const engine::Template* modelTemplate = playFabID.empty() ? nullptr : customizedModel(playFabID);
    // Without a catalogue entry the robot keeps the model its template names.
    if (modelTemplate == nullptr) modelTemplate = CharacterModelTemplate;
    CreateCharacterModel(modelTemplate);
  }
  // The flag is worked out here but acted on near the end, because equipping a weapon further down
  // shows models again and would undo an early hide.
  bool awaitingConstruction = false;
  if (_characterModel && !IsDetached() && IsPlayer() && GameModeManager::UsesMultiplayerSpawnPoints()) {
    _characterModel->DestroyConstructionProps();
    awaitingConstruction = !HasConstructionFinished();
  }
  if (CharacterModel* model = _characterModel.get()) {
    // The block area hangs on the sword model, or on the dual sword for a body without a single
    // sword. Its x scale is remembered as the base that the BlockSwords upgrade multiplies.
    WeaponModel* blockWeapon = model->GetWeaponModel(WeaponType::Sword);
    if (blockWeapon == nullptr) blockWeapon = model->GetWeaponModel(WeaponType::DualSword);
    if (blockWeapon != nullptr) {
      _swordBlockArea = blockWeapon->GetComponentInChildren<SwordBlockArea>(true);
      if (const SwordBlockArea* area = _swordBlockArea.get())
        _originalSwordBlockAreaScale = area->transform()->localScale().x;
    }
  }
  // From here on the optional holds a list, which SetEquippedWeaponType needs before it will
  // switch rather than store the request. The list stays empty until RefreshUpgrades fills it.
  _equippedWeapons.emplace();
  _droppedWeapons.clear();
  _abilities.emplace();
  if (_characterModel) _characterModel->SetAllWeaponModelsInactive();
  if (IsMainPlayer()) {
    if (const DamageSerializationManager* damage = DamageSerializationManager::Instance()) damage->ApplyDamageTo(this);
  }
  // A player's robot wears the player's favourite colour; an index outside the
  // colour list keeps the model's default colour.
  if (!IsDetached() && _characterModel) {
    const std::string playFabID = GetPlayFabID();
    if (!playFabID.empty()) {
      if (const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(playFabID)) {
        if (const HumanFavouriteColor* color = HumanFactsManager::TryGetFavColor(record->FavouriteColor()))
          _characterModel->OverridePatternColor(color->ColorValue, false);
      }
    }
  }
  // The collection has to be set up before RefreshUpgrades, which reads every unlock and value
  // from it.
  if (UpgradeCollection* upgrades = _upgradeCollection.get()) upgrades->InitializeUpgrades();
  RefreshUpgrades();
  // A weapon asked for before the body existed was parked in this field by SetEquippedWeaponType.
  // The field is cleared before the call because that method writes it again if the robot is still
  // detached, and clearing afterwards would lose the request.
  if (_currentWeaponToInitialize != WeaponType::None) {
    const WeaponType requested = _currentWeaponToInitialize;
    _currentWeaponToInitialize = WeaponType::None;
    SetEquippedWeaponType(requested, true);
  }
  if (_currentWeapon == WeaponType::None) {
    // A shield at the front is not taken in hand. The robot then stays at None, with its animator
    // refreshed and its weapon models hidden.
    if (_equippedWeapons->empty() || _equippedWeapons->front() == WeaponType::Shield) {
      RefreshWeaponAnimatorProperties();
      if (_characterModel) _characterModel->SetAllWeaponModelsInactive();
    } else {
      // Passing false skips the wait after a strike, so the first weapon is in hand at once.
      SetEquippedWeaponType(_equippedWeapons->front(), false);
    }
  }
  if (awaitingConstruction) {
    // This comes after armour and weapons have been applied, so that everything they made visible
    // is hidden until the construction has played.
    HideBodyArmorAndWeapons();
    const IFirstPersonMoverState* moverState = GetState();
    // The sequence starts only if the state says it is neither waiting nor finished, so a repeated
    // initialisation does not start it twice once the state has moved on. With no spawn point to
    // be found, a routine takes over.
    if (moverState != nullptr && !moverState->IsWaitingForConstruction() && !moverState->HasConstructionFinished()) {
      if (MultiplayerSpawnPoint* point = MultiplayerMatchManager::GetSpawnPointClosestTo(transform()->position()))
        point->PlayConstructionSequenceForPlayer(this);
      else
        StartRoutine(trySpawningPlayerWhoCouldNotFindSpawnPoint());
    }
  }
  // The flag keeps a second initialisation from adding the listener twice. It is set only once a
  // manager exists, so a call made without one leaves the next call free to try again.
  if (!_hasAddedUpgradeListener) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener<UpgradeDescription*>(
          GlobalEvents::UpgradeCompleted,
          engine::Delegate<void(UpgradeDescription*)>::Bind(this, &FirstPersonMover::onUpgradeCompleted));
      _hasAddedUpgradeListener = true;
    }
  }
  // RefreshWeaponAnimatorProperties sets the speed too, but returns early for a robot that is not
  // alive; this call has no such condition.
  refreshAnimatorAttackSpeed();
  if (GameModeManager::IsMultiplayer()) DisableAI();
}

// Picks the body by the model index in the local settings, or index 0 without settings, whereas
// customizedModel looks it up by player ID.
const engine::Template* FirstPersonMover::getMultiplayerCharacterModel() const {
  const SettingsManager* settings = SettingsManager::Instance();
  const MultiplayerCharacterCustomizationManager* customization = MultiplayerCharacterCustomizationManager::Instance();
  return customization != nullptr
             ? customization->GetCharacterModel(settings != nullptr ? settings->GetMultiplayerCharacterModelIndex() : 0)
             : nullptr;
}

// Builds the body under the robot and links the two. An invalid template, a failed instantiation
// or an instance with no CharacterModel leaves _characterModel unset, which is why the other
// methods test it before use.
void FirstPersonMover::CreateCharacterModel(const engine::Template* characterModelTemplate) {
  if (characterModelTemplate == nullptr || !characterModelTemplate->valid()) return;
  engine::GameObject* instance = engine::Instantiate(*characterModelTemplate, transform());
  if (instance == nullptr) return;
  instance->transform()->SetParent(transform(), false);
  // Position, rotation and scale are reset after parenting, so the body sits exactly on the robot
  // whatever placement its template carried, and the robot's own scale is the one that sizes it.
  instance->transform()->SetLocalPosition(Vector3::zero());
  instance->transform()->SetLocalRotation(engine::Quaternion::identity());
  instance->transform()->SetLocalScale(Vector3::one());
  CharacterModel* model = instance->GetComponent<CharacterModel>();
  if (model == nullptr) return;
  _characterModel = model;
  model->SetOwner(this);
  // Probes follow the robot's x scale only when the option is on; otherwise they are made for a
  // scale of 1.
  model->CreateKickProbes(ScaleKickProbesWithCharacter ? transform()->localScale().x : 1.0f);
  model->SetObjectPusherActive(IsPlayerTeam);
  if (const engine::GameObject* floor = model->FloorCollider.get())
    _startFloorColliderY = floor->transform()->localPosition().y;
  // Robots outside the player team lose their construction props here. A networked player's are
  // removed in the initialisation, and only in modes with multiplayer spawn points.
  if (!IsPlayerTeam) model->DestroyConstructionProps();
  // The robot's capsule walks through its own body: the parts' hit boxes and
  // the object pusher belong to the same robot.
  if (engine::CharacterController* controller = _characterController.get()) {
    // Each collider in the body is paired off separately, as the exemption holds between two
    // colliders and not for a whole hierarchy.
    for (engine::Collider* collider : instance->GetComponentsInChildren<engine::Collider>(true))
      engine::Physics::IgnoreCollision(controller, collider);
  }
  if (const engine::Animator* upper = model->UpperAnimator.get()) {
    if (CharacterAnimationManager* animations = CharacterAnimationManager::Instance())
      animations->CacheAnimationDurations(upper->sharedController());
  }
  // The lethal cells are worked out once, from the first head part found, and kept for later hits.
  // A body without a head leaves the stored positions as they were.
  if (KillOnHeadDamage) {
    for (MechBodyPart* part : GetAllBodyParts()) {
      if (part->PartType != MechBodyPartType::Head) continue;
      _headArrayPositionsForLethalDamage =
          part->GetArrayPositionsOfCubeWithYOffsetFromParentConnectors(model->HeadLethalDamageOffsetFromNeck, 2);
      break;
    }
  }
}

void FirstPersonMover::HideBodyArmorAndWeapons() {
  if (CharacterModel* model = _characterModel.get()) {
    model->SetAllWeaponModelsInactive();
    model->HideAllBodyPartsandArmor();
  }
}

// The event does not say whose loadout changed, so the whole loadout is worked out afresh.
// RefreshUpgrades skips weapons and abilities already present, so a repeat adds no duplicates.
void FirstPersonMover::onUpgradeCompleted(UpgradeDescription* /*upgrade*/) { RefreshUpgrades(); }

// ---- upgrades into loadout -------------------------------------------------------------------

bool FirstPersonMover::HasUpgrade(UpgradeType upgradeType) const {
  const UpgradeCollection* upgrades = _upgradeCollection.get();
  return upgrades != nullptr && upgrades->HasUpgrade(upgradeType);
}

std::vector<UpgradeTypeAndLevel> FirstPersonMover::GetUpgradeTypesAndLevels() const {
  const UpgradeCollection* upgrades = _upgradeCollection.get();
  return upgrades != nullptr ? upgrades->GetUpgradeTypesAndLevels() : std::vector<UpgradeTypeAndLevel>{};
}

// Swaps in the burning or EMP variant, sets up the damage of its impact area, then paints the
// favourite colour. With neither upgrade the model is not swapped and any fire is taken off the
// area. The painting comes last so that it lands on the volume of the variant now in use.
void FirstPersonMover::applyFireAndEmpToWeaponModel(WeaponModel* weaponModel, UpgradeType fireUpgrade,
                                                    std::optional<UpgradeType> empUpgrade) {
  if (weaponModel == nullptr) return;
  const bool onFire = HasUpgrade(fireUpgrade);
  const bool emp = empUpgrade.has_value() && HasUpgrade(*empUpgrade);
  const engine::Color favourite = _characterModel ? _characterModel->GetFavouriteColor() : engine::Color::clear();
  MeleeImpactArea* area = weaponModel->MeleeImpactArea.get();
  if (onFire || emp) {
    weaponModel->ReplaceModelWithVariantMatching(onFire, GameModeManager::UsesMultiplayerSpeedMultiplier(), favourite,
                                                 emp);
    // The area is fetched again because the swap may have put another model, with another impact
    // area, in place of the one read above.
    area = weaponModel->MeleeImpactArea.get();
    if (onFire && area != nullptr) {
      if (const FireUpgrade* fire = GetUpgrade<FireUpgrade>(fireUpgrade))
        area->SetFireSpreadDefinition(fire->GetFireSpreadDefinition());
    }
    if (emp && area != nullptr) {
      const EMPUpgrade* empDescription = GetUpgrade<EMPUpgrade>(*empUpgrade);
      // EMP damage is switched on even if the upgrade's description is not found; the stun time is
      // then 0.
      area->SetIsEMPDamage(true, empDescription != nullptr ? empDescription->StunDuration : 0.0f);
    }
  } else if (area != nullptr) {
    area->SetFireSpreadDefinition(nullptr);
  }
  // The squared length tells a real colour from none. Clear is (0, 0, 0, 0) and gives 0, so the
  // weapon keeps its pattern; opaque black is (0, 0, 0, 1), gives 1 and is painted.
  const float favouriteLengthSquared =
      favourite.r * favourite.r + favourite.g * favourite.g + favourite.b * favourite.b + favourite.a * favourite.a;
  if (favouriteLengthSquared >= 1e-10f) {
    if (Cubrix::Volume* volume = weaponModel->GetPrimaryVolume()) {
      const WeaponManager* weapons = WeaponManager::Instance();
      ReplaceVoxelColor::ReplaceColors(*volume, weapons != nullptr ? weapons->DefaultPatternColor : engine::Color(),
                                       favourite, false);
    }
  }
}

// Turns the current upgrades into the robot's loadout, and can be called again at any time. The
// order counts: weapons are added first because the steps for each weapon ask HasWeapon, and the
// animator and the event come last because they depend on the finished result. A robot that is
// dead or has no body is left alone, and no event is sent.
void FirstPersonMover::RefreshUpgrades() {
  CharacterModel* model = _characterModel.get();
  if (!IsAlive() || model == nullptr) return;
  UpgradeCollection* upgrades = _upgradeCollection.get();
  // 1. Energy.
  if (EnergySource* energy = Character::GetEnergySource()) {
    // Without a collection, or without the upgrade, capacity and fill rate both fall back to 1.
    const float capacity = upgrades != nullptr ? upgrades->GetUpgradedInt(UpgradeType::EnergyCapacity, 1.0f) : 1.0f;
    energy->SetMaxEnergy(capacity);
    energy->SetFillRateMultiplier(upgrades != nullptr ? upgrades->GetUpgradedFloat(UpgradeType::EnergyRecharge, 1.0f)
                                                      : 1.0f);
  }
  // 2. Weapons: unlocks are only ever added, after the weapons already there.
  if (!_equippedWeapons) _equippedWeapons.emplace();
  // Holding an upgrade is not the same as holding its weapon. A weapon the body lacks, or has
  // dropped, stays out of the list even though HasUpgrade is true, and SetEquippedWeaponType uses
  // that difference to tell the player why a switch fails.
  for (const WeaponUnlock& unlock : kWeaponUnlocks) {
    if (!HasUpgrade(unlock.upgrade)) continue;
    for (WeaponType weapon : unlock.weapons) {
      if (weapon == WeaponType::None || contains(*_equippedWeapons, weapon)) continue;
      const WeaponModel* weaponModel = model->GetWeaponModel(weapon);
      if (weaponModel == nullptr || weaponModel->IsWeaponDropped()) continue;
      _equippedWeapons->push_back(weapon);
    }
  }
  // 3. The sword: fire and the multiplayer variant.
  if (HasWeapon(WeaponType::Sword) || HasWeapon(WeaponType::DualSword)) {
    WeaponModel* sword = model->GetWeaponModel(WeaponType::Sword);
    if (sword == nullptr) sword = model->GetWeaponModel(WeaponType::DualSword);
    if (sword != nullptr && !sword->IsWeaponDropped()) {
      // FireSword counts only for the single sword. A robot with just the dual swords gets the
      // variant without fire.
      const bool onFire = HasUpgrade(UpgradeType::FireSword) && HasWeapon(WeaponType::Sword);
      if (MeleeImpactArea* area = sword->MeleeImpactArea.get()) {
        const FireUpgrade* fire = onFire ? GetUpgrade<FireUpgrade>(UpgradeType::FireSword) : nullptr;
        area->SetFireSpreadDefinition(fire != nullptr ? fire->GetFireSpreadDefinition() : nullptr);
      }
      // The swap runs with or without fire, because the multiplayer speed setting also decides
      // which variant is wanted.
      sword->ReplaceModelWithVariantMatching(onFire, GameModeManager::UsesMultiplayerSpeedMultiplier(),
                                             model->GetFavouriteColor(), false);
    }
  }
  // 4-6. Hammer, spear and claws.
  if (HasWeapon(WeaponType::Hammer)) {
    if (WeaponModel* hammer = model->GetWeaponModel(WeaponType::Hammer)) {
      // The upgrade's value is set as the scale itself and is not multiplied onto the current one,
      // so refreshing twice leaves the hammer the same size.
      const float scale = upgrades != nullptr ? upgrades->GetUpgradedFloat(UpgradeType::Hammer, 1.0f) : 1.0f;
      hammer->transform()->SetLocalScale(Vector3(scale, scale, scale));
      applyFireAndEmpToWeaponModel(hammer, UpgradeType::FireHammer, UpgradeType::EmpHammer);
    }
  }
  if (HasWeapon(WeaponType::Spear))
    applyFireAndEmpToWeaponModel(model->GetWeaponModel(WeaponType::Spear), UpgradeType::FireSpear,
                                 UpgradeType::EMPSpear);
  if (HasWeapon(WeaponType::ClawLeft))
    applyFireAndEmpToWeaponModel(model->GetWeaponModel(WeaponType::ClawLeft), UpgradeType::FireClaws, std::nullopt);
  if (HasWeapon(WeaponType::ClawRight))
    applyFireAndEmpToWeaponModel(model->GetWeaponModel(WeaponType::ClawRight), UpgradeType::FireClaws, std::nullopt);
  // 7-8. Shield and block area sizes.
  if (HasWeapon(WeaponType::Shield)) {
    WeaponModel* shield = model->GetWeaponModel(WeaponType::Shield);
    // The scale is replaced only when both the model and the upgrade's description are found;
    // otherwise the shield keeps its present size.
    if (const auto* size = GetUpgrade<ShieldSizeUpgrade>(UpgradeType::ShieldSize); shield != nullptr && size != nullptr)
      shield->transform()->SetLocalScale(size->ShieldScale);
  }
  if (const auto* block = GetUpgrade<BlockSwordsUpgrade>(UpgradeType::BlockSwords)) {
    if (SwordBlockArea* area = _swordBlockArea.get()) {
      Vector3 scale = area->transform()->localScale();
      // The width is taken from the remembered base and not from the present scale. With a base of
      // 2 and a BlockAreaScale of 1.5 each refresh gives 3; multiplying the present value would
      // give 4.5 the second time. The y and z scales are kept.
      scale.x = block->BlockAreaScale * _originalSwordBlockAreaScale;
      area->transform()->SetLocalScale(scale);
    }
  }
  // 9. Armour.
  const bool multiplayer = GameModeManager::IsMultiplayer();
  // Only multiplayer remembers that armour was given, so a later refresh in a match adds none.
  // Elsewhere this is false on every refresh and armour may be applied again. When the mode does
  // not apply armour on refresh, only robots under AI control qualify.
  const bool already = multiplayer && _hasAppliedArmorOnSpawnOrRefresh;
  const bool mayArmour =
      GameModeManager::ShouldApplyArmorOnSpawnAndUpgradeRefresh() ? !already : (IsAIControlled() && !already);
  if (mayArmour && !IsClone()) {
    // Past the checks above, one of four reasons is enough: a challenge that armours enemies, the
    // Armor upgrade, being the main player outside multiplayer, or a state that asks for armour at
    // spawn. Clones are excluded whatever the reason.
    const bool challengeArmour =
        ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::EnemiesHaveArmor) && !IsPlayerTeam;
    const IFirstPersonMoverState* moverState = GetState();
    const bool spawnArmour = moverState != nullptr && moverState->SpawnWithArmor();
    if (challengeArmour || HasUpgrade(UpgradeType::Armor) || (!multiplayer && IsMainPlayer()) || spawnArmour) {
      _hasAppliedArmorOnSpawnOrRefresh = true;
      if (ArmorManager* armour = ArmorManager::Instance()) armour->ApplyArmorTo(this, multiplayer);
    }
  }
  // 10. Abilities.
  if (!_abilities) _abilities.emplace();
  if (upgrades != nullptr) {
    // Each ability upgrade gets one instance, parented to the robot. HasAbility stops a second one
    // on later refreshes, and upgrades whose template is missing or invalid are passed over.
    for (AbilityUpgrade* abilityUpgrade : upgrades->GetAllAbilityUpgrades()) {
      if (abilityUpgrade == nullptr || HasAbility(abilityUpgrade->UpgradeType)) continue;
      const engine::Template* abilityTemplate = engine::Template::Find(abilityUpgrade->AbilityTemplate);
      if (abilityTemplate == nullptr || !abilityTemplate->valid()) continue;
      engine::GameObject* instance = engine::Instantiate(*abilityTemplate, transform());
      Ability* ability = instance != nullptr ? instance->GetComponent<Ability>() : nullptr;
      if (ability == nullptr) continue;
      // The ability learns its upgrade and owner before it joins the list, since HasAbility and
      // the index lookup search that list.
      ability->Initialize(abilityUpgrade, this);
      _abilities->push_back(ability);
    }
  }
  // The first ability is chosen only when none is selected, so a refresh does not take away the
  // player's choice. The owner writes index 0; other machines use the index the state already has.
  if (!_abilities->empty() && !_currentAbility) {
    if (IsEntityOwner()) {
      if (IFirstPersonMoverState* moverState = GetState()) moverState->SetCurrentAbilityIndex(0);
    }
    // Called directly so that _currentAbility is set now, without waiting for the state to report
    // a change.
    onCurrentAbilityIndexChanged();
  }
  // 11-12. Fire resistance and size.
  if (const auto* resistance = GetUpgrade<FireResistanceUpgrade>(UpgradeType::FireResistance)) {
    for (MechBodyPart* part : GetAllBodyParts()) part->SetFireSpreadMultiplier(resistance->SpreadMultiplier);
  }
  RefreshSizeUpgrades();
  // 13.
  refreshAdditionalWeaponModels();
  // HasShield depends on the weapon list, so the animator is refreshed only after the list is
  // complete.
  RefreshWeaponAnimatorProperties();
  // Sent last, so listeners that look at this robot see its new loadout.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::UpgradesRefreshed, this);
}

// Scale and base speed are absolute values from the upgrade, so repeats do not add up. Without the
// upgrade both are left untouched.
void FirstPersonMover::RefreshSizeUpgrades() {
  if (const auto* size = GetUpgrade<SizeUpgrade>(UpgradeType::Size)) {
    transform()->SetLocalScale(Vector3(size->PlayerScale, size->PlayerScale, size->PlayerScale));
    OverrideBaseMoveSpeed(size->MoveSpeedOverride);
  }
}

// ---- the weapon in hand -----------------------------------------------------------------

bool FirstPersonMover::HasWeapon(WeaponType weaponType) const {
  return _equippedWeapons && contains(*_equippedWeapons, weaponType);
}

// The reference is to the live list, which RefreshUpgrades may extend. Take a copy before keeping
// it or changing it, as setNextEquippedWeapon does.
const std::vector<WeaponType>& FirstPersonMover::GetEquippedWeapons() const {
  return _equippedWeapons ? *_equippedWeapons : noWeapons();
}

// Bow, grenade, shield and None all fall to the default and do not count as melee.
bool FirstPersonMover::HasMeleeWeaponEquipped() const {
  switch (_currentWeapon) {
    case WeaponType::Sword:
    case WeaponType::Hammer:
    case WeaponType::Spear:
    case WeaponType::DualSword:
    case WeaponType::DualHammer:
    case WeaponType::ClawLeft:
    case WeaponType::ClawRight: return true;
    default: return false;
  }
}

// A request ends in one of four ways: kept for initialisation, refused, kept until the wait after
// a strike is over, or carried out. Only the last changes _currentWeapon, so a caller that needs
// to know must compare it afterwards, as tryChangeEquippedWeapon does.
void FirstPersonMover::SetEquippedWeaponType(WeaponType weaponType, bool checkForWeaponAttackCooldown) {
  // The title screen and level editor are excepted because robots there switch weapons without
  // being attached to a network.
  if (!_equippedWeapons || !_characterModel ||
      (IsDetached() && !GameModeManager::IsOnTitleScreen() && !GameModeManager::IsInLevelEditor())) {
    _currentWeaponToInitialize = weaponType;
    return;
  }
  // A weapon the robot does not hold and the one already in hand both end here. None is accepted
  // as a way to put everything away. The main player gets an event if the upgrade is owned but the
  // bow or hammer is not in the list.
  if (!(weaponType == WeaponType::None || HasWeapon(weaponType)) || weaponType == _currentWeapon) {
    if (IsMainPlayer() && weaponType != _currentWeapon) {
      GlobalEventManager* events = GlobalEventManager::Instance();
      if (events != nullptr && weaponType == WeaponType::Bow && HasUpgrade(UpgradeType::BowUnlock))
        events->Dispatch(GlobalEvents::PlayerTriedToChangeToDroppedBow);
      else if (events != nullptr && weaponType == WeaponType::Hammer && HasUpgrade(UpgradeType::Hammer))
        events->Dispatch(GlobalEvents::PlayerTriedToChangeToHammerWithNoArm);
    }
    return;
  }
  if (weaponType != WeaponType::None && Network::IsRunning() && checkForWeaponAttackCooldown) {
    const float lockTime = std::max(0.66f, getWeaponDisabledTimeAfterCut());
    // The wait is at least 0.66 seconds, in server frames rounded to the nearest. At 60 ticks a
    // second 0.66 gives 39.6, so 40 frames: after a strike rendered at frame 1000, frame 1039
    // still postpones the switch and frame 1040 lets it through. An arrow released counts the same
    // way, and flame breath blocks for as long as it is in use.
    const int frames = static_cast<int>(std::nearbyint(lockTime * static_cast<float>(networkTickRate())));
    const int now = TimeManager::GetNetworkServerFrame();
    if (now - _latestAttackServerFrameRendered < frames || now - _lastestArrowReleasedServerFrame < frames ||
        IsUsingAbility(UpgradeType::FlameBreath)) {
      // Only one request is kept, so a later one replaces it. tryChangeEquippedWeapon tries it
      // again with following commands.
      _currentWeaponToSwitchToAfterWait = weaponType;
      return;
    }
  } else if (!checkForWeaponAttackCooldown) {
    // A switch that skips the wait also cancels any postponed one, which would otherwise replace
    // the new weapon shortly after.
    _currentWeaponToSwitchToAfterWait = WeaponType::None;
  }
  // The owner publishes the choice through the state, and machines that do not own the robot
  // follow in onEquippedWeaponTypeChanged.
  if (IsEntityOwner()) {
    if (IFirstPersonMoverState* moverState = GetState())
      moverState->SetEquippedWeaponType(static_cast<int>(weaponType));
  }
  // The swing is asked about before the next lines end the attack, and sends a flying robot's
  // upper body straight back to idle.
  if (_isJetpackEngaged && IsSwingingMeleeWeapon()) _characterModel->PlayUpper("Idle_Sword", 0.0f);
  // The old attack is closed while _currentWeapon and _currentWeaponModel still name the old
  // weapon. Moving these lines below the assignments would aim them at the new one.
  turnMeleeWeaponDamageOff();
  SetPlayerStartedAttack(false);
  _wasHoldingLastFrame = false;
  _characterModel->SetIsHeavyStrike(false);
  _currentWeapon = weaponType;
  _currentWeaponModel = _characterModel->GetWeaponModel(weaponType);
  // tryChangeEquippedWeapon measures from this time before it lets the server's choice override a
  // client.
  _lastWeaponSwitchTime = engine::Time::time();
  if (weaponType != WeaponType::None) _lastNotNoneEquippedWeapon = weaponType;
  // All models are hidden first, so the old weapon and its companion vanish; the companion of the
  // new weapon is then shown by refreshAdditionalWeaponModels, which needs _currentWeaponModel
  // already set.
  _characterModel->SetAllWeaponModelsInactive();
  _characterModel->ShowAllWeaponModelsForType(weaponType);
  refreshAdditionalWeaponModels();
  if (AISwordsmanController* swordsman = GetComponent<AISwordsmanController>();
      swordsman != nullptr && swordsman->isActiveAndEnabled())
    swordsman->OnWeaponSwitchedTo(weaponType);
  RefreshWeaponAnimatorProperties();
  // The sway returns to the middle, 0.5, on every switch, so a hammer drawn later does not start
  // from an old lean.
  setIdleHammerRight(0.5f, IsEntityOwner());
  stopSlowMoAiming();
  if (weaponType != WeaponType::Bow) unequipNockedArrow();
  if (IsMainPlayer()) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::PlayerWeaponChanged);
  }
}

// Some weapon models name a second type to be shown with them. It appears only if the robot holds
// that type too, and the first model shown becomes the secondary weapon. Call this after the
// models have been hidden and the main one shown, or the companion is hidden again.
void FirstPersonMover::refreshAdditionalWeaponModels() {
  const WeaponModel* current = _currentWeaponModel.get();
  if (current == nullptr || !_characterModel) return;
  const WeaponType additional = current->ShowAdditionalType;
  if (additional == WeaponType::None || !HasWeapon(additional)) return;
  const std::vector<WeaponModel*> shown = _characterModel->ShowAllWeaponModelsForType(additional);
  if (!shown.empty()) _secondaryWeaponModel = shown.front();
}

// Works through a postponed switch, then the server's choice, then the keys. A command that is
// executed again does nothing here, so one press of the next-weapon key moves one step only.
void FirstPersonMover::tryChangeEquippedWeapon(IFPMoveCommandInput& moveCommand, bool isFirstExecution) {
  if (!isFirstExecution) return;
  if (_currentWeaponToSwitchToAfterWait != WeaponType::None) {
    // Copied because the call below may write the field. While the wait still runs, the same
    // weapon is stored again and the comparison fails, so it stays pending; it is cleared once the
    // weapon is in hand.
    const WeaponType postponed = _currentWeaponToSwitchToAfterWait;
    SetEquippedWeaponType(postponed, true);
    if (_currentWeapon == postponed) _currentWeaponToSwitchToAfterWait = WeaponType::None;
  }
  // A controlling client returns to the server's choice a second after its own switch.
  if (HasLocalControl() && !Network::IsServer() && engine::Time::time() - _lastWeaponSwitchTime > 1.0f) {
    // The second's grace gives the client's own switch time to reach the server. Without it the
    // older value in the state would pull the weapon back at once. The switch still respects the
    // wait after a strike.
    if (const IFirstPersonMoverState* moverState = GetState()) {
      const auto serverWeapon = static_cast<WeaponType>(moverState->EquippedWeaponType());
      if (serverWeapon != _currentWeapon) SetEquippedWeaponType(serverWeapon, true);
    }
  }
  // The keys are tested one after another, not as alternatives. If several are down, each is tried
  // in turn, and the next-weapon step starts from whatever is then in hand.
  if (moveCommand.Weapon1()) SetEquippedWeaponType(WeaponType::Sword, true);
  if (moveCommand.Weapon2()) SetEquippedWeaponType(WeaponType::Bow, true);
  if (moveCommand.Weapon3()) SetEquippedWeaponType(WeaponType::Hammer, true);
  if (moveCommand.Weapon4()) SetEquippedWeaponType(WeaponType::Spear, true);
  if (moveCommand.Weapon5()) SetEquippedWeaponType(WeaponType::Grenade, true);
  if (moveCommand.NextWeapon()) setNextEquippedWeapon();
}

void FirstPersonMover::setNextEquippedWeapon() {
  // A copy, because the shield is taken out of the cycle but must stay in the robot's own list.
  std::vector<WeaponType> weapons = GetEquippedWeapons();
  std::erase(weapons, WeaponType::Shield);
  if (weapons.empty()) return;
  // With a single weapon left there is nothing to cycle to, so the player is told about the first
  // dropped weapon instead.
  if (weapons.size() == 1 && !_droppedWeapons.empty()) dispatchAttemptedChangeToDroppedWeapon(_droppedWeapons.front());
  const auto found = std::find(weapons.begin(), weapons.end(), _currentWeapon);
  // Steps on by one and wraps round. With sword, bow and hammer in the list and the hammer in
  // hand, index 2 becomes 3 % 3 = 0, the sword. If the current weapon is not in the list, for
  // example None, the cycle starts at 0.
  const std::size_t index =
      found == weapons.end() ? 0 : (static_cast<std::size_t>(found - weapons.begin()) + 1) % weapons.size();
  SetEquippedWeaponType(weapons[index], true);
}

void FirstPersonMover::dispatchAttemptedChangeToDroppedWeapon(WeaponType weaponType) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  switch (weaponType) {
    case WeaponType::Bow:
      if (events != nullptr) events->Dispatch(GlobalEvents::PlayerTriedToChangeToDroppedBow);
      return;
    case WeaponType::Hammer:
      if (events != nullptr) events->Dispatch(GlobalEvents::PlayerTriedToChangeToHammerWithNoArm);
      return;
    case WeaponType::None:
    case WeaponType::Sword:
    case WeaponType::Spear:
    case WeaponType::Shield:
    case WeaponType::DualSword:
    case WeaponType::DualHammer:
    case WeaponType::ClawLeft:
    case WeaponType::ClawRight: return;
    default: throw std::out_of_range("weaponType");
  }
}

// The owner made the change itself, so only other machines act. They pass false because the
// decision is already taken, which also drops any switch postponed here.
void FirstPersonMover::onEquippedWeaponTypeChanged() {
  if (IsDetached() || IsEntityOwner()) return;
  SetEquippedWeaponType(static_cast<WeaponType>(GetState()->EquippedWeaponType()), false);
}

// Only the models are hidden. _currentWeapon is kept, and ShowTemporarilyHiddenWeaponModels uses
// it to bring back the same weapon and its companion.
void FirstPersonMover::TemporarilyHideWeaponModels() {
  if (_characterModel) _characterModel->SetAllWeaponModelsInactive();
}

void FirstPersonMover::ShowTemporarilyHiddenWeaponModels() {
  if (!_characterModel) return;
  _characterModel->SetAllWeaponModelsInactive();
  _characterModel->ShowAllWeaponModelsForType(_currentWeapon);
  refreshAdditionalWeaponModels();
}

// ---- animator and attack speed -------------------------------------------------------------

void FirstPersonMover::RefreshWeaponAnimatorProperties() {
  CharacterModel* model = _characterModel.get();
  if (!IsAlive() || model == nullptr) return;
  // Damage to both legs selects the crawling form of the claw and dual-wielding controllers; the
  // other controllers take no such argument.
  const bool crawling = HasLegDamageInBothLegs();
  const WeaponManager* weapons = WeaponManager::Instance();
  if (weapons != nullptr) {
    std::shared_ptr<const engine::AnimatorController> controller;
    switch (_currentWeapon) {
      case WeaponType::ClawLeft:
      case WeaponType::ClawRight: controller = weapons->GetClawAnimator(crawling); break;
      case WeaponType::DualSword:
      case WeaponType::DualHammer: controller = weapons->GetDualSwordHammerUpperBodyAnimator(crawling); break;
      case WeaponType::Hammer: controller = weapons->GetHammerUpperBodyAnimator(); break;
      case WeaponType::Spear: controller = weapons->GetSpearUpperBodyAnimator(); break;
      // Sword, bow, grenade, shield and None share the default controller. A robot's own override
      // replaces it here alone, and does not affect hammer, spear, claws or dual weapons.
      default:
        controller = OverrideDefaultUpperBodyAnimator ? OverrideDefaultUpperBodyAnimator
                                                      : weapons->GetDefaultUpperBodyAnimator();
        break;
    }
    // The controller is changed before the parameters are written, so they go to the one now in
    // use. If none was found, the present controller stays.
    if (controller) model->SetUpperAnimator(controller);
  }
  refreshCameraWeaponBools();
  model->SetUpperBool("HasBow", _currentWeapon == WeaponType::Bow);
  model->SetUpperBool("HasHammer", _currentWeapon == WeaponType::Hammer);
  model->SetUpperBool("HasSword", _currentWeapon == WeaponType::Sword);
  model->SetUpperBool("HasSpear", _currentWeapon == WeaponType::Spear);
  // The shield pose belongs to the spear: a robot that holds a shield but has its sword in hand
  // reports false.
  model->SetUpperBool("HasShield", _currentWeapon == WeaponType::Spear && HasWeapon(WeaponType::Shield));
  model->SetUpperBool("HasDualWielding",
                      _currentWeapon == WeaponType::DualSword || _currentWeapon == WeaponType::DualHammer);
  model->SetUpperBool("HasClaws", _currentWeapon == WeaponType::ClawLeft || _currentWeapon == WeaponType::ClawRight);
  model->SetUpperBool("IsMindSpace", IsMindSpaceCharacter);
  model->SetUpperBool("HasDamagedRightArm", IsDamaged(MechBodyPartType::RightArm));
  model->SetUpperBool("HasDamagedLeftArm", IsDamaged(MechBodyPartType::LeftArm));
  // The speed is written again because the upper controller may just have been replaced.
  refreshAnimatorAttackSpeed();
}

void FirstPersonMover::refreshAnimatorAttackSpeed() {
  CharacterModel* model = _characterModel.get();
  if (model == nullptr) return;
  const float speed = GetAttackSpeed();
  // Upper body and legs get the same value so that both halves of an attack keep the same pace.
  model->SetUpperFloat("AttackSpeed", speed);
  model->SetLegsFloat("AttackSpeed", speed);
}

float FirstPersonMover::GetAttackSpeed() const {
  // In modes with the multiplayer speed multiplier it applies to both teams, and the enemy setting
  // is not read. Otherwise the player's team keeps its plain speed and enemies are scaled by the
  // setting: 1.2 with a setting of 0.5 gives 0.6.
  if (GameModeManager::UsesMultiplayerSpeedMultiplier())
    return AttackSpeed * AttackManager::Tuning().MultiplayerAttackSpeedMultiplier;
  if (IsPlayerTeam) return AttackSpeed;
  const SettingsManager* settings = SettingsManager::Instance();
  return AttackSpeed * (settings != nullptr ? settings->GetEnemyAttackSpeed() : 1.0f);
}

// ---- the hammer's idle sway -------------------------------------------------------------------

void FirstPersonMover::setIdleHammerRight(float value, bool isOwner) {
  // Stores the sway, passes it to the animator and, for the owner, to the state. The value is not
  // limited here; increaseIdleHammerRight keeps it between 0 and 1 before calling.
  if (!_characterModel) return;
  _hammerIdleRight = value;
  _characterModel->SetUpperFloat(PROPERTY_HAMMER_IDLE_RIGHT, value);
  if (isOwner) {
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetHammerIdleRight(value);
  }
}

void FirstPersonMover::increaseIdleHammerRight(float delta, bool isOwner) {
  setIdleHammerRight(std::clamp(_hammerIdleRight + delta, 0.0f, 1.0f), isOwner);
}

void FirstPersonMover::updateHammerIdleRight(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner) {
  // Right and left move the sway at a fixed rate per tick: a rate of 3 with ticks of 0.02 seconds
  // moves it by 0.06, and 0.97 stops at 1. Up is considered only when neither side is pressed and
  // closes part of the gap to the middle: from 0.9 with a frame of 0.02 seconds the step is -0.4 *
  // 0.02 = -0.008.
  if (!isFirstExecution || _currentWeapon != WeaponType::Hammer) return;
  if (IsRight(moveCommand))
    increaseIdleHammerRight(HammerIdleRightFractionPerMoveRight * networkTickDuration(), isOwner);
  else if (IsLeft(moveCommand))
    increaseIdleHammerRight(-HammerIdleRightFractionPerMoveRight * networkTickDuration(), isOwner);
  else if (IsUp(moveCommand))
    increaseIdleHammerRight((0.5f - _hammerIdleRight) * engine::Time::deltaTime(), isOwner);
}

void FirstPersonMover::onHammerIdleRightChanged() {
  // A client in control of the robot works out the sway from its own input, so an older value from
  // the server must not overwrite it. Passing false keeps a follower from writing the value back.
  if (IsDetached() || IsEntityOwner() || HasLocalControl()) return;
  setIdleHammerRight(GetState()->HammerIdleRight(), false);
}

// ---- abilities ----------------------------------------------------------------------------

bool FirstPersonMover::HasAbility(UpgradeType upgradeType) const {
  // Entries may be empty references, so each is tested before its type is read.
  if (!_abilities) return false;
  for (const engine::Ref<Ability>& ability : *_abilities)
    if (ability && ability->GetUpgradeType() == upgradeType) return true;
  return false;
}

// True as soon as the ability is selected; IsUsingAbility also requires that it is running.
bool FirstPersonMover::CurrentAbilityIs(UpgradeType upgradeType) const {
  const Ability* current = _currentAbility.get();
  return current != nullptr && current->GetUpgradeType() == upgradeType;
}

bool FirstPersonMover::IsUsingAbility(UpgradeType upgradeType) const {
  const Ability* current = _currentAbility.get();
  return current != nullptr && current->GetUpgradeType() == upgradeType && current->IsUsingAbility();
}

bool FirstPersonMover::IsUsingAnyAbility() const {
  const Ability* current = _currentAbility.get();
  return current != nullptr && current->IsUsingAbility();
}

bool FirstPersonMover::IsUsingSpecialAttackAbility() const {
  return IsUsingAbility(UpgradeType::FlameBreath) || IsUsingAbility(UpgradeType::EnergyLaser);
}

// A rider draws on the mount's energy if the mount has any. The call names Character's version so
// that only the mount's own source is used, even if the mount is itself riding something.
// RefreshUpgrades does the same for the robot, so its energy upgrades never land on a mount.
EnergySource* FirstPersonMover::GetEnergySource() const {
  if (const FirstPersonMover* mount = _characterWeAreRiding.get()) {
    if (EnergySource* mountEnergy = mount->Character::GetEnergySource()) return mountEnergy;
  }
  return Character::GetEnergySource();
}

void FirstPersonMover::stopUsingCurrentAbility() {
  if (Ability* current = _currentAbility.get()) current->SetIsUsingAbility(false, TimeManager::GetNetworkServerFrame());
}

void FirstPersonMover::onCurrentAbilityIndexChanged() {
  if (IsDetached() || !_abilities) return;
  // An index outside the list means no ability is selected. It may also arrive before the
  // abilities have been made; RefreshUpgrades calls this again once they exist.
  const int index = GetState()->CurrentAbilityIndex();
  _currentAbility = index >= 0 && index < static_cast<int>(_abilities->size())
                        ? (*_abilities)[static_cast<std::size_t>(index)]
                        : engine::Ref<Ability>();
}

void FirstPersonMover::onUsingCurrentAbilityChanged() {
  // The server decides ability use; a client follows it for robots it does
  // not control and for abilities only the server may start.
  if (!Network::IsClient() || IsDetached()) return;
  const Ability* current = _currentAbility.get();
  if (current == nullptr) return;
  if (HasLocalControl() && !current->RequireServerToActivate) return;
  // The update waits for the end of the frame, so a change of ability index handled in the same
  // frame is already in place when the routine reads the current ability.
  StartRoutine(waitAndUpdateUsingAbility());
}

engine::Routine FirstPersonMover::waitAndUpdateUsingAbility() {
  co_await engine::Wait::EndOfFrame();
  // The robot may have been detached during the wait, so the earlier check is repeated before the
  // state is read.
  if (IsDetached()) co_return;
  const int serverFrame = TimeManager::GetNetworkServerFrame();
  Ability* current = _currentAbility.get();
  if (_abilities) {
    // The others are stopped before the current ability follows the state, so an ability that was
    // running when the selection changed does not carry on beside the new one.
    for (const engine::Ref<Ability>& ability : *_abilities)
      if (ability && ability.get() != current) ability->SetIsUsingAbility(false, serverFrame);
  }
  if (current != nullptr) current->SetIsUsingAbility(GetState()->IsUsingCurrentAbility(), serverFrame);
}

// ---- armour glue and sounds -------------------------------------------------------------------

void FirstPersonMover::OnAttemptedToAddArmorPieces() {
  Character::OnAttemptedToAddArmorPieces();
  if (_characterModel) _characterModel->OnAttemptedToAddArmorPieces();
}

std::vector<ArmorPiece*> FirstPersonMover::GetArmorTemplatesUsed() const {
  // Before a body exists the base class answers. Afterwards the model's list is the source, with
  // empty references left out so that callers get no null pointers.
  if (!_characterModel) return Character::GetArmorTemplatesUsed();
  std::vector<ArmorPiece*> templates;
  for (const engine::Ref<ArmorPiece>& armorTemplate : _characterModel->GetArmorTemplatesUsed())
    if (armorTemplate) templates.push_back(armorTemplate.get());
  return templates;
}

void FirstPersonMover::TryPlayImpactSoundForCurrentWeapon(int attackID, BaseBodyPart* soundOrigin) {
  const WeaponModel* current = _currentWeaponModel.get();
  // With no weapon model, or a weapon without an impact area, there is simply no sound. The attack
  // ID is passed on to the area together with this robot as the one striking.
  if (current == nullptr) return;
  if (MeleeImpactArea* area = current->MeleeImpactArea.get())
    area->TryPlayImpactSoundForAttackID(attackID, soundOrigin, this);
}
