/*
 * Runs an upgrade drop as a status machine that the server advances and every peer displays. On
 * the server, SimulateOwner first lists the robots inside the outline and then lets ServerStep
 * judge that list, so collecting must come before the step. Each new status is written to the
 * replicated state, whose change callback, RefreshStatus, dresses the station. Clients also run
 * ClientFrame for what changes between statuses: countdown, arm and welding beam.
 * CountdownStartTime is shared by the claim countdown and the wait after a claim, and a value of
 * zero or below means that no countdown runs.
 */
#include "modes/UpgradeDropRobotStation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/hazards/AutomatedLaserBlast.h"
#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "flow/levels/LevelManager.h"
#include "modes/MatchManagerParts.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerMatchManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"

using engine::net::Network;
using Status = UpgradeDropRobotStationStatus;

namespace {

// Builds speech clip names from upgrade descriptions: "Jet Pack" becomes "JetPack". The text is
// taken by value because it is edited in place.
std::string withoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

// --- Beam texts ---

void UpgradeDropRobotStationBeamText::SetText(const std::string& labelText) {
  if (Label) Label->SetText(labelText);
}

void UpgradeDropRobotStationBeamText::SetColor(const engine::Color& color) {
  if (Label) Label->SetColor(color);
}

// A count of 3 with the default repetitions and separator gives "3 3 3". A count of 0 or less
// still sets the label, to an empty text, so the last number does not linger.
void UpgradeDropRobotStationBeamText::SetCountDownNumber(int count) {
  std::string text;
  if (count >= 1) {
    const std::string number = std::to_string(count);
    for (int i = 0; i < CountDownNumberRepetitions; ++i) {
      if (i > 0) text += CountdownSpaceText;
      text += number;
    }
  }
  SetText(text);
}

// --- The template ---

const engine::Template& UpgradeDropRobotStation::MakeTemplate() {
  // Built once and kept for the program's life, so the returned reference stays valid for whoever
  // registers or instantiates it.
  static const engine::Template station(
      "UpgradeDropRobotStation", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* s = root.AddComponent<UpgradeDropRobotStation>();
        engine::Transform* falling = engine::GameObject::Create("Falling", root.transform())->transform();
        s->FallingRoot = falling;
        // Each tuning value falls back to the member's own default when the template values lack
        // it, so the defaults in the header remain the single source.
        s->TimeToFallFromSky = v.GetFloat("TimeToFallFromSky", s->TimeToFallFromSky);
        s->TimeToClaimUpgrade = v.GetFloat("TimeToClaimUpgrade", s->TimeToClaimUpgrade);
        s->TimeToClaimFinalUpgrade = v.GetFloat("TimeToClaimFinalUpgrade", s->TimeToClaimFinalUpgrade);
        s->TimeToWaitAfterUpgradingToDestroy =
            v.GetFloat("TimeToWaitAfterUpgradingToDestroy", s->TimeToWaitAfterUpgradingToDestroy);
        s->TimeBeforeCreditingUpgrade = v.GetFloat("TimeBeforeCreditingUpgrade", s->TimeBeforeCreditingUpgrade);
        s->WeldingTimeToLive = v.GetFloat("WeldingTimeToLive", s->WeldingTimeToLive);
        const float half = 0.5f * v.GetFloat("OutlineSize", 4.0f);
        // The four posts stand on the corners of a square around the root: with the default size
        // of 4 they are at (-2, -2), (2, -2), (-2, 2) and (2, 2) in x and z. They also define the
        // claim area, because CollectRobotsInDropAreaServer measures the box from them. They hang
        // from the root and not from the falling part, so the area stays on the ground during the
        // fall.
        for (int i = 0; i < 4; ++i) {
          engine::GameObject* post = engine::GameObject::Create("OutlinePost" + std::to_string(i), root.transform());
          post->transform()->SetLocalPosition({(i % 2 == 0 ? -half : half), 0.0f, (i < 2 ? -half : half)});
          s->OutlinePosts.emplace_back(post);
        }
        s->Beacon = engine::GameObject::Create("Beacon", falling);
        s->IconParent = engine::GameObject::Create("Icon", falling)->transform();
        s->ArmInner = engine::GameObject::Create("ArmInner", falling)->transform();
        s->WeldingBeam = engine::GameObject::Create("WeldingBeam", s->ArmInner.get())->transform();
        s->WeldingBeam->gameObject()->SetActive(false);
        engine::GameObject* light = engine::GameObject::Create("PointLight", falling);
        s->PointLight = light->AddComponent<engine::Light>();
        engine::GameObject* target = engine::GameObject::Create("LaserTarget", falling);
        auto* laser = target->AddComponent<UpgradeDropRobotStationLaserTarget>();
        laser->ParentStation = s;
        s->LaserTarget = laser;
        for (int i = 0; i < 3; ++i) {
          engine::GameObject* beam = engine::GameObject::Create("BeamText" + std::to_string(i), falling);
          auto* text = beam->AddComponent<UpgradeDropRobotStationBeamText>();
          text->Label = beam->AddComponent<engine::Text>();
          s->BeamTextLabels.emplace_back(text);
        }
      });
  return station;
}

void UpgradeDropRobotStation::RegisterNetworkTemplate() {
  // Repeated calls are harmless: only the first one registers the template.
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::UpgradeDropRobotStation,
                                  UpgradeDropRobotState_Meta::Instance().typeKey(), MakeTemplate());
}

// --- Every peer ---

void UpgradeDropRobotStation::SetUpgrades(const UpgradeTypeAndLevelList& upgradeList) {
  // The full list is kept here because the server credits the player from it later. The state
  // carries only the description and the two rarity flags, which is all that the display code
  // reads.
  _upgrades = upgradeList;
  if (state == nullptr) return;
  if (Network::IsServer()) {
    state->SetUpgradeDescriptionText(upgradeList.Description);
    state->SetIsPowerUpgrade(upgradeList.IsPowerUpgrade);
    state->SetIsFinalUpgrade(upgradeList.IsFinalUpgrade);
  }
}

UpgradeDropRobotStationStatus UpgradeDropRobotStation::GetStatus() const {
  return state != nullptr && !_isDetached ? static_cast<Status>(state->Status()) : Status::None;
}

// Differs from comparing GetStatus() in one case: a detached station answers false even when asked
// for None.
bool UpgradeDropRobotStation::IsStatus(UpgradeDropRobotStationStatus status) const {
  return state != nullptr && !_isDetached && static_cast<Status>(state->Status()) == status;
}

void UpgradeDropRobotStation::Attached() {
  _isDetached = false;
  // A state that was set by hand is kept when the entity offers none.
  if (IUpgradeDropRobotState* attached = EntityEventListener<IUpgradeDropRobotState>::state()) state = attached;
  if (state == nullptr) return;
  _hasBeenContested = false;
  _robotsInDropArea.clear();
  // The fall is timed from attaching, on the network server clock that SimulateOwner also passes
  // to ServerStep; the two must stay on the same clock.
  _timeStartedFalling = TimeManager::GetNetworkServerTime();
  if (Network::IsServer()) state->SetStatus(static_cast<int>(Status::Falling));
  // The flag keeps a second attach from binding the handler again, which would make one status
  // change play its sounds twice.
  if (!_hasAddedCallbacks) {
    _hasAddedCallbacks = true;
    state->AddCallback("Status", engine::Delegate<void()>::Bind(this, &UpgradeDropRobotStation::RefreshStatus));
  }
  setCountdownLights(0);
  if (WeldingBeam) WeldingBeam->gameObject()->SetActive(false);
}

void UpgradeDropRobotStation::Detached() {
  // Both are needed: the flag makes GetStatus report None and stops Update, and clearing the
  // pointer keeps later calls from reaching a state that is no longer attached.
  _isDetached = true;
  state = nullptr;
}

float UpgradeDropRobotStation::claimTime() const {
  return state != nullptr && state->IsFinalUpgrade() ? TimeToClaimFinalUpgrade : TimeToClaimUpgrade;
}

// --- The server ---

void UpgradeDropRobotStation::SimulateOwner() {
  if (!Network::IsServer()) return;
  CollectRobotsInDropAreaServer();
  ServerStep(TimeManager::GetNetworkServerTime());
}

void UpgradeDropRobotStation::AddRobotInDropArea(Character* robot) {
  if (robot == nullptr) return;
  // A robot counts once however often it is reported, since a duplicate would look like a second
  // robot and contest the drop.
  if (std::none_of(_robotsInDropArea.begin(), _robotsInDropArea.end(), [&](const auto& r) { return r.get() == robot; }))
    _robotsInDropArea.emplace_back(robot);
}

void UpgradeDropRobotStation::CollectRobotsInDropAreaServer() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr || OutlinePosts.empty()) return;
  // The outline's box, seen from above, spanned by its posts.
  float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
  // Posts and robots are compared in the station's local space, so the box turns with the station.
  // Height is ignored. If every post reference is empty, the minimum stays above the maximum and
  // nobody counts as inside.
  for (const auto& post : OutlinePosts) {
    if (!post) continue;
    const engine::Vector3 local = transform()->InverseTransformPoint(post->transform()->position());
    minX = std::min(minX, local.x);
    maxX = std::max(maxX, local.x);
    minZ = std::min(minZ, local.z);
    maxZ = std::max(maxZ, local.z);
  }
  for (Character* character : tracker->GetAllLivingCharacters()) {
    if (character == nullptr || !character->IsAlive()) continue;
    const engine::Vector3 local = transform()->InverseTransformPoint(character->transform()->position());
    if (local.x >= minX && local.x <= maxX && local.z >= minZ && local.z <= maxZ) AddRobotInDropArea(character);
  }
}

// Makes at most one status change per call, because the switch looks at the status once; the next
// step acts on the new one. The robot list is valid for a single step, so each way out empties it,
// including the early one, or robots that had left would still count.
void UpgradeDropRobotStation::ServerStep(float now) {
  if (_isWaitingForDestruction || state == nullptr || _isDetached) {
    _robotsInDropArea.clear();
    return;
  }
  // Robots destroyed since they were listed are dropped before counting. This also guarantees that
  // front() below refers to a living object.
  std::erase_if(_robotsInDropArea, [](const auto& r) { return !r; });
  const std::size_t inside = _robotsInDropArea.size();
  switch (GetStatus()) {
    case Status::Falling:
      if (now - _timeStartedFalling > TimeToFallFromSky) setStatusServer(Status::Available);
      break;
    case Status::Available:
      if (inside >= 2) {
        // Contesting discards the progress made: a robot that had stood 4 of its 5 seconds starts
        // again from zero once it is alone.
        if (state->CountdownStartTime() > 0.0f) state->SetCountdownStartTime(-1.0f);
        setStatusServer(Status::Contested);
      } else if (inside == 1) {
        auto* robot = dynamic_cast<FirstPersonMover*>(_robotsInDropArea.front().get());
        // Compatibility is tested only while no countdown runs. An incompatible robot never starts
        // one, so it is tested again on every step and can begin as soon as its upgrades allow it.
        if (state->CountdownStartTime() <= 0.0f) {
          if (robot != nullptr && _upgrades.AreAllUpgradesCompatible(robot)) {
            state->SetCountdownStartTime(now);
            state->SetCurrentPlayerIncompatible(false);
          } else {
            state->SetCurrentPlayerIncompatible(true);
          }
        }
        if (robot != nullptr && !robot->IsDetached()) {
          const std::string id = robot->GetPlayFabID();
          // Clients find the robot to aim the arm at through this ID. It is written only when it
          // changes, to spare the replicated state a needless write.
          if (state->TargetPlayerPlayfabID() != id) state->SetTargetPlayerPlayfabID(id);
          // With the default times, a countdown begun at 100 is claimed on the first step at or
          // after 105, or 108 for a final upgrade. Once the match is over the claim is withheld.
          if (!state->CurrentPlayerIncompatible() && state->CountdownStartTime() > 0.0f &&
              now - state->CountdownStartTime() >= claimTime() && !MultiplayerMatchManager::IsMatchOver())
            claimServer(robot, now);
        }
      } else if (state->CountdownStartTime() > 0.0f) {
        state->SetCountdownStartTime(-1.0f);
      }
      break;
    case Status::Contested:
      // One robot or none ends the contest. The countdown was cleared on the way in, so a robot
      // left alone gets a fresh one on the next step.
      if (inside < 2) {
        // The line for three or more robots follows up on the contested line, so it waits until
        // that one has been used and nobody is speaking, and it plays once at most.
        setStatusServer(Status::Available);
      } else if (inside >= 3 && _hasPlayedContestedDialogue && !_hasPlayedThreeOrMoreDialogue &&
                 !SpeechAudioManager::IsAnyoneSpeaking()) {
        _hasPlayedThreeOrMoreDialogue = true;
        if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
          speech->PlaySequence("BR_ContestingUpgradeDrop_ThreeOrMore", true, 0.0f, nullptr);
      }
      break;
    case Status::UpgradeInProgress:
      // CountdownStartTime holds the moment of the claim by now. Claimed at 105 with the default
      // times, the upgrade is credited at about 106.5, the drop is reported consumed at 109 and
      // the station is removed about a second later.
      if (now - state->CountdownStartTime() >= TimeToWaitAfterUpgradingToDestroy) {
        if (BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance())
          drops->OnDropConsumedAndRemoved(this);
        startDestructionServer(1.0f);
      }
      break;
    default: break;
  }
  _robotsInDropArea.clear();
}

void UpgradeDropRobotStation::setStatusServer(UpgradeDropRobotStationStatus status) {
  if (state == nullptr) return;
  if (status == Status::Contested) {
    // Only the first contest after attaching may use this line. If someone is speaking at that
    // moment it is skipped and later contests do not make up for it.
    if (!_hasBeenContested && !SpeechAudioManager::IsAnyoneSpeaking()) {
      if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
        speech->PlaySequence("BR_ContestingUpgradeDrop_" + withoutSpaces(state->UpgradeDescriptionText()), true, 0.0f,
                             nullptr);
      _hasPlayedContestedDialogue = true;
    }
    _hasBeenContested = true;
  }
  state->SetStatus(static_cast<int>(status));
  engine::Debug::Log("Upgrade drop \"{}\": status {}", state->UpgradeDescriptionText(), static_cast<int>(status));
}

void UpgradeDropRobotStation::claimServer(FirstPersonMover* robot, float now) {
  // The start time must be reset before the next step. Otherwise it would still date from the
  // countdown, 5 seconds back, which already exceeds the 4 second wait, and the station would be
  // removed at once.
  state->SetCountdownStartTime(now);
  setStatusServer(Status::UpgradeInProgress);
  const std::string id = robot->GetPlayFabID();
  engine::Debug::Log("Upgrade drop \"{}\": claimed by {}", state->UpgradeDescriptionText(), robot->CharacterName);
  StartRoutine(creditUpgradesAfterWait(id));
}

// The ID is taken by value because the routine resumes after claimServer and its local string are
// gone. The robot is looked up again by that ID after the wait, since it may have died meanwhile;
// the upgrades are credited to the player either way.
engine::Routine UpgradeDropRobotStation::creditUpgradesAfterWait(std::string playerId) {
  co_await engine::Wait::Seconds(TimeBeforeCreditingUpgrade);
  if (UpgradeManager* upgrades = UpgradeManager::Instance())
    upgrades->AddUpgradesToPlayerAsMultiplayerServer(playerId, _upgrades.Upgrades);
  BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance();
  // Counted before the speech below is chosen, so the third-drop line plays for this very claim
  // when the count reaches 3.
  if (drops != nullptr) drops->IncreaseDropClaimCount(playerId, _upgrades.Description);
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr) co_return;
  speech->PlayOneOffAudioClip("BR_GotUpgradeDropUncontested_" + withoutSpaces(_upgrades.Description), 0.0f);
  if (SpeechAudioManager::IsAnyoneSpeaking()) co_return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const auto* robot = tracker != nullptr
                          ? dynamic_cast<const FirstPersonMover*>(tracker->TryGetLivingCharacterWithPlayFabID(playerId))
                          : nullptr;
  // The combination line needs both upgrades on the robot and one of them in this drop, so a later
  // unrelated drop does not repeat it. It takes precedence over the third-drop line.
  const bool givesRaptorOrLaser =
      _upgrades.Contains(UpgradeType::RaptorMount) || _upgrades.Contains(UpgradeType::EnergyLaser);
  if (givesRaptorOrLaser && robot != nullptr && robot->HasUpgrade(UpgradeType::RaptorMount) &&
      robot->HasUpgrade(UpgradeType::EnergyLaser)) {
    speech->PlaySequence("BR_GotUpgradeDrop_RAPTORANDLASER", true, 2.0f, nullptr);
  } else if (drops != nullptr && drops->GetDropClaimCount(playerId) == 3) {
    speech->PlaySequence("BR_GotThirdUpgradeDrop", true, 2.0f, nullptr);
  }
}

void UpgradeDropRobotStation::startDestructionServer(float seconds) {
  // The end of the upgrade and a laser blast can both ask for removal; the first one wins. From
  // then on ServerStep does nothing, so the drop is not reported consumed twice.
  if (_isWaitingForDestruction) return;
  _isWaitingForDestruction = true;
  StartRoutine(destroyAfterWait(seconds));
}

engine::Routine UpgradeDropRobotStation::destroyAfterWait(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  // Looked up after the wait, because the station may have detached in the meantime. A networked
  // station is destroyed through the network, one without an entity locally, and one that has an
  // entity but is detached is left alone.
  engine::net::NetEntity* own = entity();
  if (own != nullptr && !_isDetached) {
    Network::Destroy(own);
  } else if (own == nullptr) {
    engine::Destroy(gameObject());
  }
}

void UpgradeDropRobotStation::OnTriggeredByAutoLaserArea() {
  if (!Network::IsServer() || state == nullptr) return;
  const Status status = GetStatus();
  if (status == Status::Exploding || status == Status::Spent || status == Status::UpgradeInProgress) return;
  // The status change makes RefreshStatus fire the laser on the peers. ServerStep has no case for
  // Exploding, so removal starts from OnAutoLaserExplodedThis.
  setStatusServer(Status::Exploding);
}

void UpgradeDropRobotStation::OnAutoLaserExplodedThis() {
  if (Network::IsServer()) {
    startDestructionServer(1.0f);
    return;
  }
  if (engine::Transform* falling = FallingRoot.get()) falling->gameObject()->SetActive(false);
  if (_animator) _animator->Play("Exploding");
}

// --- What every peer shows ---

void UpgradeDropRobotStation::applyLook(const std::shared_ptr<engine::Material>& beacon,
                                        const std::shared_ptr<engine::Material>& sides,
                                        const std::shared_ptr<engine::Material>& robot, const engine::Color& light) {
  // A material that is not set leaves the renderer as it was.
  if (Beacon && beacon)
    if (auto* renderer = Beacon->GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(beacon);
  for (const auto& renderer : OutlineRenderers)
    if (renderer && sides) renderer->SetSharedMaterial(sides);
  for (const auto& renderer : RobotBoxRenderers)
    if (renderer && robot) renderer->SetSharedMaterial(robot);
  if (PointLight) PointLight->SetColor(light);
}

void UpgradeDropRobotStation::setBeamTexts(const std::string& text, const engine::Color& color) {
  for (const auto& beam : BeamTextLabels) {
    if (!beam) continue;
    beam->SetText(text);
    beam->SetColor(color);
  }
}

void UpgradeDropRobotStation::setCountdownLights(int lit) {
  // The lights fill from the front: 2 lights the first two, 0 turns all off, and a number beyond
  // the count lights them all.
  for (std::size_t i = 0; i < CountdownLights.size(); ++i)
    if (CountdownLights[i]) CountdownLights[i]->SetEnabled(static_cast<int>(i) < lit);
}

void UpgradeDropRobotStation::setAnimatorBool(const char* name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}

void UpgradeDropRobotStation::playSound(const char* clip) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio == nullptr || library == nullptr || !FallingRoot) return;
  if (const AudioClipDefinition* definition = library->GetAudioClip(clip))
    audio->PlayClipAtTransform(*definition, FallingRoot.get());
}

void UpgradeDropRobotStation::RefreshStatus() {
  if (!_animator) _animator = GetComponentInChildren<engine::Animator>();
  if (state == nullptr) return;
  // The status can arrive before the description, which the icon and the texts need. The flag
  // makes ClientFrame try again each frame until both the text and the drop manager are there.
  if (state->UpgradeDescriptionText().empty() || BattleRoyaleUpgradeDropManager::Instance() == nullptr) {
    _isWaitingForState = true;
    return;
  }
  _isWaitingForState = false;
  const Status status = GetStatus();
  const bool outline =
      status == Status::Available || status == Status::Contested || status == Status::UpgradeInProgress;
  for (const auto& renderer : OutlineRenderers)
    if (renderer) renderer->SetEnabled(outline);
  for (const auto& post : OutlinePosts)
    if (post) post->SetActive(outline);
  if (Beacon) Beacon->SetActive(status == Status::Available || status == Status::Contested);
  // The icon depends on the description, which is known by now, so it is built once and kept
  // through later status changes. Old children are removed from last to first so that the
  // remaining indices stay valid.
  if (!_hasPlacedIcon) {
    _hasPlacedIcon = true;
    if (IconParent) {
      for (int i = IconParent->childCount() - 1; i >= 0; --i) engine::Destroy(IconParent->GetChild(i)->gameObject());
      if (const engine::Template* icon =
              BattleRoyaleUpgradeDropManager::Instance()->GetIconTemplate(state->UpgradeDescriptionText()))
        if (engine::GameObject* made = engine::Instantiate(*icon, IconParent.get())) {
          made->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
          made->transform()->SetLocalScale(engine::Vector3::one());
          _iconInstance = made;
        }
    }
  }
  setAnimatorBool("IsContested", status == Status::Contested);
  if (status != Status::Contested)
    setBeamTexts(state->UpgradeDescriptionText(), state->IsPowerUpgrade() ? BeamTextColor_Rare : BeamTextColor_Common);
  switch (status) {
    case Status::Falling:
    case Status::Available:
      if (state->IsFinalUpgrade() || state->IsPowerUpgrade()) {
        applyLook(BeaconAvailableMaterial, SidesAvailableMaterial_Rare, RobotMaterial_Rare, LightColor_Rare);
      } else {
        applyLook(BeaconNonPowerAvailableMaterial, SidesAvailableMaterial_Common, RobotMaterial_Common,
                  LightColor_Common);
      }
      break;
    case Status::Contested:
      setCountdownLights(0);
      applyLook(BeaconContestedMaterial, SidesContestedMaterial, RobotMaterial_Contested, LightColor_Contested);
      setBeamTexts("CONTESTED!", BeamTextColor_Contested);
      playSound("BRUpgradeDropContested");
      break;
    case Status::UpgradeInProgress:
      setCountdownLights(static_cast<int>(CountdownLights.size()));
      playSound("BRUpgradeDropCountdown5");
      if (_animator) _animator->Play("Upgrading");
      break;
    case Status::Exploding: laserTarget(); break;
    default: break;
  }
}

void UpgradeDropRobotStation::laserTarget() {
  UpgradeDropRobotStationLaserTarget* target = LaserTarget.get();
  const LevelManager* levels = LevelManager::Instance();
  if (target == nullptr || levels == nullptr) return;
  if (AutomatedLaserBlastSource* source = levels->GetClosestAutomatedLaserSource(target->transform()->position()))
    source->CreateLaserBlast(target);
}

void UpgradeDropRobotStation::Update() {
  if (_isDetached || Network::IsServer()) return;
  ClientFrame(TimeManager::GetNetworkServerTime());
}

void UpgradeDropRobotStation::ClientFrame(float now) {
  if (_isDetached || state == nullptr) return;
  if (_isWaitingForState) RefreshStatus();
  const Status status = GetStatus();
  if (status == Status::Available) {
    // Whole seconds since the countdown began, or -1 when none runs. At 2.4 seconds this is 2: two
    // lights, the second tick, and "3 3 3" on the beams.
    const int s =
        state->CountdownStartTime() > 0.0f ? static_cast<int>(std::floor(now - state->CountdownStartTime())) : -1;
    if (s >= 0) {
      // Lights, sound and numbers change only when a new second begins; without the comparison the
      // tick would restart every frame.
      if (s >= 1 && s != _secondsWaitedLastFrame) {
        setCountdownLights(s);
        static constexpr const char* kTicks[] = {"BRUpgradeDropCountdown1", "BRUpgradeDropCountdown2",
                                                 "BRUpgradeDropCountdown3", "BRUpgradeDropCountdown4",
                                                 "BRUpgradeDropCountdown5"};
        // There are five ticks, while a final upgrade counts 8 seconds by default. The check keeps
        // the later seconds from reading past the array.
        if (s <= 5) playSound(kTicks[s - 1]);
        // The beams count the plain claim time down, for a final upgrade too.
        const int left = static_cast<int>(std::nearbyint(TimeToClaimUpgrade - static_cast<float>(s)));
        for (const auto& beam : BeamTextLabels)
          if (beam) beam->SetCountDownNumber(left);
        _hasShownCountdownNumbers = true;
      }
      aimArm();
      setAnimatorBool("IsPlayerClaimingUpgrade", true);
    } else {
      // An interrupted countdown leaves numbers on the beams, so the description is put back,
      // once, instead of every frame.
      if (_hasShownCountdownNumbers) {
        _hasShownCountdownNumbers = false;
        setBeamTexts(state->UpgradeDescriptionText(),
                     state->IsPowerUpgrade() ? BeamTextColor_Rare : BeamTextColor_Common);
      }
      setAnimatorBool("IsPlayerClaimingUpgrade", false);
    }
    _secondsWaitedLastFrame = s;
  } else {
    setAnimatorBool("IsPlayerClaimingUpgrade", false);
    if (status == Status::UpgradeInProgress) aimArm();
  }
  // A negative time means that no hiding is pending. This runs on the local frame clock, the same
  // one CreateWeldingEffect uses to set it.
  if (_timeToHideWeldingBeam >= 0.0f && engine::Time::time() > _timeToHideWeldingBeam) {
    _timeToHideWeldingBeam = -1.0f;
    if (WeldingBeam) WeldingBeam->gameObject()->SetActive(false);
  }
}

void UpgradeDropRobotStation::aimArm() {
  if (state == nullptr || !ArmInner) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const Character* robot =
      tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(state->TargetPlayerPlayfabID()) : nullptr;
  if (robot == nullptr || robot->IsDetached()) return;
  const engine::Vector3 chest = robot->GetPositionForAIToAimAt(false);
  const engine::Vector3 to = chest - ArmInner->position();
  // The angle is measured from +z towards +x: a robot due +x gives 90 degrees, one due -x gives
  // -90, which becomes 270. The station's own yaw is then subtracted because the arm's angle is
  // set locally.
  float yaw = std::atan2(to.x, to.z) * 180.0f / std::numbers::pi_v<float>;
  if (yaw < 0.0f) yaw += 360.0f;
  ArmInner->SetLocalEulerAngles({0.0f, yaw - transform()->eulerAngles().y, 0.0f});
  // The beam is a child of the arm, so it must be aimed after the arm has turned, or that turn
  // would carry it off target. Its length scale is half the distance: 3 for a robot 6 units away.
  if (WeldingBeam && WeldingBeam->gameObject()->activeSelf()) {
    WeldingBeam->SetRotation(engine::Quaternion::LookRotation(to.normalized()));
    WeldingBeam->SetLocalScale({1.0f, 1.0f, 0.5f * to.magnitude()});
  }
}

void UpgradeDropRobotStation::CreateWeldingEffect() {
  if (state == nullptr) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* robot =
      tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(state->TargetPlayerPlayfabID()) : nullptr;
  if (robot == nullptr || !robot->IsAttachedAndAlive()) return;
  // The beam is switched on before aimArm runs, because aimArm skips an inactive beam and the
  // first frame would show it with its old direction and length.
  if (WeldingBeam) WeldingBeam->gameObject()->SetActive(true);
  _timeToHideWeldingBeam = engine::Time::time() + WeldingTimeToLive;
  aimArm();
  const engine::Vector3 chest = robot->GetPositionForAIToAimAt(false);
  if (AttackManager* attacks = AttackManager::Instance())
    if (engine::Transform* vfx = attacks->CreateWeldingVFX(chest)) vfx->SetParent(robot->transform(), true);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtTransform(&library->Welding, robot->transform());
}
