/*
 * Drives an assistant robot that waits at a spot, walks up to the player after enough kicks to
 * show an advert, or offers a clone. Arpu owns one object per state and passes its frame update to
 * the current one; the states call back into Arpu to move, speak and start adverts. An advert is a
 * chain: ShowAd, camera to the tablet, advert or countdown, the finished event on the bus, camera
 * back, then Idle. A clone offer skips the tablet and raises the finished event at once. States
 * must be built by initialize before ChangeState has any effect.
 */
#include "platform/Arpu.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/melee/AttackManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/CloneManager.h"
#include "flow/GameModeManager.h"
#include "input/TouchControlsUI.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"

namespace {

// A squared length, so it compares with sqrMagnitude without a root: about 1e-10, or a distance of
// 0.00001. It serves both as "arrived" and as "too short to give a direction".
constexpr float kArrivedSquared = 9.9999994e-11f;

// Null while there is no UI root or it has no touch controls, so callers test the result each
// time.
TouchControlsUI* touchControls() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->TouchControlsUI.get() : nullptr;
}

void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

}  // namespace

// --- data ------------------------------------------------------------------------

std::shared_ptr<const ArpuData> ArpuData::Shipped() {
  // Loaded on the first call and shared from then on; later edits to the resource are not picked
  // up.
  static const std::shared_ptr<const ArpuData> shipped = [] {
    auto data = std::make_shared<ArpuData>();
    const std::optional<std::string> text = engine::Resources::TryLoadText(DefaultPath);
    // Exceptions are turned off for the parse, so malformed text yields a discarded value. That
    // value, like the null used for missing text, is not an object and takes the same path to the
    // defaults.
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
      engine::Debug::LogWarning("\"{}\" is missing or not a JSON object; the assistant robot keeps its defaults",
                                DefaultPath);
      return std::shared_ptr<const ArpuData>(data);
    }
    data->AdsCooldown = json.value("AdsCooldown", data->AdsCooldown);
    data->OfferCloneCooldown = json.value("OfferCloneCooldown", data->OfferCloneCooldown);
    data->PostAdCommentatorsSpeechChance =
        json.value("PostAdCommentatorsSpeechChance", data->PostAdCommentatorsSpeechChance);
    data->NumberOfHitsToShowAd = json.value("NumberOfHitsToShowAd", data->NumberOfHitsToShowAd);
    data->DefaultAdTime = json.value("DefaultAdTime", data->DefaultAdTime);
    // A missing speech ID becomes an empty string, which StartSpeech treats as silence.
    data->MoveToPlayerSpeechID = json.value("MoveToPlayerSpeechID", std::string());
    data->PostAdCommentatorsSpeechID = json.value("PostAdCommentatorsSpeechID", std::string());
    data->ReceiveHitSpeechID = json.value("ReceiveHitSpeechID", std::string());
    data->ReceiveHitShowAdSpeechID = json.value("ReceiveHitShowAdSpeechID", std::string());
    data->CloneOfferSpeechId = json.value("CloneOfferSpeechId", std::string());
    data->PostCloneOfferSpeechId = json.value("PostCloneOfferSpeechId", std::string());
    return std::shared_ptr<const ArpuData>(data);
  }();
  return shipped;
}

// --- the tablet ------------------------------------------------------------------

void ArpuTablet::Initialize(std::shared_ptr<const ArpuData> data) {
  arpuData = std::move(data);
  if (defaultAdTransform) defaultAdTransform->SetActive(false);
  if (counterText) counterText->gameObject()->SetActive(false);
  if (exitButton)
    exitButton->onClick.AddListener(engine::Delegate<void()>::Bind(this, &ArpuTablet::HideAdButton_OnClicked));
}

void ArpuTablet::ShowDefaultAd(std::function<void()> onExit) {
  if (counterText) counterText->gameObject()->SetActive(false);
  // The callback fires when the player clicks the exit button, not when the countdown ends. The
  // button stays disabled until HideRoutine has run out.
  onCompleteDefaultAd = std::move(onExit);
  if (defaultAdTransform) defaultAdTransform->SetActive(true);
  if (exitButton) exitButton->SetInteractable(false);
  isShowingAd = true;
  StartRoutine(HideRoutine());
}

engine::Routine ArpuTablet::HideRoutine() {
  const float total = arpuData != nullptr ? arpuData->DefaultAdTime : 0.0f;
  float remaining = total;
  // A total of zero skips the loop, so the division by total below is never by zero and the exit
  // button unlocks at once. With a total of 5 and 2 seconds left, the text is "02" and the bar is
  // 0.4 full. The last step may take remaining below zero, which ToTime shows as "00".
  while (remaining > 0.0f) {
    remaining -= engine::Time::deltaTime();
    if (exitButtonText) exitButtonText->SetText(ToTime(static_cast<double>(remaining)));
    if (exitProgress) exitProgress->SetFillAmount(remaining / total);
    co_await engine::Wait::NextFrame();
  }
  if (exitButtonText) exitButtonText->SetText({});
  if (exitButton) exitButton->SetInteractable(true);
}

void ArpuTablet::HideAdButton_OnClicked() {
  if (defaultAdTransform) defaultAdTransform->SetActive(false);
  if (onCompleteDefaultAd) {
    // Moved to a local and cleared before the call, so one advert reports its end once even if the
    // button is clicked again.
    std::function<void()> done = std::move(onCompleteDefaultAd);
    onCompleteDefaultAd = nullptr;
    done();
  }
  isShowingAd = false;
}

std::string ArpuTablet::ToTime(double seconds) {
  // Fractions are cut off and negative input counts as zero: 9.9 gives "09", 65.9 gives "1:05" and
  // 725 gives "12:05".
  const long long whole = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
  const long long minutes = whole / 60 % 60;
  const long long rest = whole % 60;
  if (minutes > 10) return engine::Format("{:02}:{:02}", minutes, rest);
  if (minutes >= 1) return engine::Format("{}:{:02}", minutes, rest);
  return engine::Format("{:02}", rest);
}

// --- the states ------------------------------------------------------------------

void IdleArpuState::Update() {
  if (spot != nullptr) Arpu_.MoveToSpot(*spot);
}

void MoveToPlayerArpuState::Update() {
  ::Character* player = Arpu_.Character();
  if (player == nullptr || spot == nullptr) return;
  // The distance is measured from the robot's home spot, not from the robot. A player who leaves
  // that circle is no longer followed: the robot walks home but stays in this state, and sets off
  // again when the player returns.
  if (engine::Vector3::Distance(player->transform()->position(), spot->Position()) < Arpu_.DistanceToMoveToPlayer) {
    if (speakOnceWhenMoveToPlayer) {
      speakOnceWhenMoveToPlayer = false;
      if (Arpu_.Data) Arpu_.StartSpeech(Arpu_.Data->MoveToPlayerSpeechID);
    }
    Arpu_.MoveToPlayer();
  } else {
    Arpu_.MoveToSpot(*spot);
  }
}

OfferCloneArpuState::OfferCloneArpuState(::Arpu& arpu, const Spot* offerSpot)
    : ArpuStateBehaviour(arpu), spot(offerSpot) {
  // The listener is added once, when the state is built, and stays on in every state. That is why
  // OnGetCloneButtonUp checks the current state itself.
  if (TouchControlsUI* touch = touchControls())
    if (engine::mapping::TouchButton* button = touch->GetCloneButton())
      button->onRelease().AddListener(engine::Delegate<void()>::Bind(&arpu, [this] { OnGetCloneButtonUp(); }));
}

OfferCloneArpuState::~OfferCloneArpuState() = default;

void OfferCloneArpuState::EnterState(ArpuState) {
  // Both flags are armed again on every entry, so each offer speaks once and can be accepted once.
  speakOnceWhenMoveToPlayer = true;
  canShowAd = true;
}

void OfferCloneArpuState::ExitState(ArpuState) {
  canShowAd = false;
  if (TouchControlsUI* touch = touchControls()) touch->SetGetCloneButtonVisible(false);
}

void OfferCloneArpuState::Update() {
  if (spot == nullptr) return;
  // The robot keeps walking to the offer spot whether or not the player is near; only the button
  // and the speech depend on the player's distance to that spot.
  Arpu_.MoveToSpot(*spot);
  ::Character* player = Arpu_.Character();
  TouchControlsUI* touch = touchControls();
  if (player == nullptr) return;
  if (engine::Vector3::Distance(player->transform()->position(), spot->Position()) <= Arpu_.OfferCloneMinDistance) {
    if (touch != nullptr) touch->SetGetCloneButtonVisible(canShowAd);
    if (speakOnceWhenMoveToPlayer) {
      speakOnceWhenMoveToPlayer = false;
      if (Arpu_.Data) Arpu_.StartSpeech(Arpu_.Data->CloneOfferSpeechId);
    }
  } else if (touch != nullptr) {
    touch->SetGetCloneButtonVisible(false);
  }
}

void OfferCloneArpuState::OnGetCloneButtonUp() {
  if (!canShowAd || Arpu_.State != ArpuState::OfferClone) return;
  // Cleared before ShowAd so that a second release of the button cannot start the same offer
  // twice.
  canShowAd = false;
  Arpu_.ShowAd(AdType::Reward);
}

void ShowingAdArpuState::ExitState(ArpuState) {
  // What follows the advert depends on the state it was started from, and happens on leaving this
  // state, so normally after the camera is back with the player. A clone offer yields the clone;
  // an interstitial may yield a commentators' line in challenge or endless mode.
  if (previousState == ArpuState::OfferClone) {
    if (CloneManager* clones = CloneManager::Instance()) clones->CreateClone(true);
    if (Arpu_.Data) Arpu_.StartSpeech(Arpu_.Data->PostCloneOfferSpeechId);
  } else if (previousState == ArpuState::MovingToPlayer &&
             (GameModeManager::IsChallenge() || GameModeManager::Is(GameMode::Endless))) {
    // The chance is compared with a random draw: at a chance of 0.25, a draw of 0.2 speaks and a
    // draw of 0.6 stays silent.
    if (Arpu_.Data && engine::Random::value() <= Arpu_.Data->PostAdCommentatorsSpeechChance)
      Arpu_.StartSpeech(Arpu_.Data->PostAdCommentatorsSpeechID);
  }
}

// --- the robot -------------------------------------------------------------------

bool Arpu::initialize() {
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  // Outside mobile builds, or when the branch disables the robot, the whole game object is
  // destroyed. Callers must stop when they get false.
  if (!GameVersionManager::IsMobileBuild() || (branch != nullptr && branch->DisableArpu)) {
    engine::Destroy(gameObject());
    return false;
  }
  // Start and Activate both come through here, in either order. The flag keeps the states from
  // being rebuilt, which would leave the current-state pointer dangling and add the button and
  // tablet listeners again.
  if (ArpuStates.initialized) return true;
  ArpuStates.initialized = true;
  if (Data == nullptr) Data = ArpuData::Shipped();
  // The states keep these raw pointers into ArpuSpot, so it has to outlive them. Without a spot
  // they are null, and the states test for that before moving.
  const Spot* idle = ArpuSpot ? &ArpuSpot->IdleSpot : nullptr;
  const Spot* offer = ArpuSpot ? &ArpuSpot->OfferCloneSpot : nullptr;
  ArpuStates.states[ArpuState::Idle] = std::make_unique<IdleArpuState>(*this, idle);
  ArpuStates.states[ArpuState::MovingToPlayer] = std::make_unique<MoveToPlayerArpuState>(*this, idle);
  ArpuStates.states[ArpuState::ShowingAd] = std::make_unique<ShowingAdArpuState>(*this);
  ArpuStates.states[ArpuState::OfferClone] = std::make_unique<OfferCloneArpuState>(*this, offer);
  if (ArpuTablet) ArpuTablet->Initialize(Data);
  if (TouchControlsUI* touch = touchControls()) touch->SetGetCloneButtonFollowTarget(GetCloneButtonTransform.get());
  return true;
}

void Arpu::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Registered before initialize, because the end of an advert reaches the robot only through
    // this event. OnDestroy must remove it with the same binding.
    events->AddEventListener(GlobalEvents::ArpuFinishedShowingAd,
                             GlobalEventManager::Callback::Bind(this, &Arpu::OnArpuFinishedShowingAd));
    _listening = true;
  }
  initialize();
}

void Arpu::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (_listening && events != nullptr)
    events->RemoveEventListener(GlobalEvents::ArpuFinishedShowingAd,
                                GlobalEventManager::Callback::Bind(this, &Arpu::OnArpuFinishedShowingAd));
}

void Arpu::Activate() {
  // Activation may come before Start, so the states are made sure of here; ChangeState would
  // otherwise find nothing to enter.
  if (!initialize()) return;
  if (ArpuSpot) transform()->SetPosition(ArpuSpot->IdleSpot.Position());
  IsActive = true;
  ChangeState(ArpuState::Idle);
  gameObject()->SetActive(true);
}

void Arpu::Deactivate() {
  IsActive = false;
  if (ArpuSpot) transform()->SetPosition(ArpuSpot->IdleSpot.Position());
  // Returning to Idle runs the exit step of the state being left, which for the clone offer hides
  // its button.
  if (!ArpuStates.states.empty()) ChangeState(ArpuState::Idle);
  gameObject()->SetActive(false);
}

void Arpu::Update() {
  // IsActive is false while the robot is bouncing from a kick, which keeps the states from moving
  // it while physics does.
  if (IsActive && Character() != nullptr && ArpuStates.current != nullptr) ArpuStates.current->Update();
}

::Character* Arpu::Character() {
  ::Character* cached = _playerCharacter.get();
  // The cached character is looked up again once it is gone or is no longer the main player, so
  // the robot follows a change of player.
  if (cached == nullptr || !cached->IsMainPlayer()) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    _playerCharacter = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  }
  return _playerCharacter.get();
}

void Arpu::ChangeState(ArpuState next) {
  const auto found = ArpuStates.states.find(next);
  // An unknown state, or any state before initialize, is ignored and the current one stays.
  if (found == ArpuStates.states.end()) return;
  const ArpuState previous = ArpuStates.current != nullptr ? ArpuStates.current->State() : ArpuState::Idle;
  // The order matters: ExitState runs while State still holds the old value, and EnterState runs
  // after State and current have changed. The first change of all reports Idle as the previous
  // state. Changing to the same state also runs both steps.
  if (ArpuStates.current != nullptr) ArpuStates.current->ExitState(next);
  State = next;
  ArpuStates.current = found->second.get();
  ArpuStates.current->EnterState(previous);
}

bool Arpu::IsBlockingActions() const {
  return ArpuStates.current != nullptr && ArpuStates.current->IsBlockingActions();
}

void Arpu::MoveToSpot(const Spot& spot) {
  const engine::Vector3 target = spot.Position();
  transform()->SetPosition(
      engine::Vector3::MoveTowards(transform()->position(), target, MovementSpeed * engine::Time::deltaTime()));
  // Until it arrives the robot faces where it is going; once there it turns to the spot's look-at
  // point. MoveTowards ends exactly on the target instead of overshooting, so the tiny tolerance
  // is enough.
  if ((transform()->position() - target).sqrMagnitude() < kArrivedSquared) {
    LookAt(spot.LookAtPosition());
  } else {
    LookAt(target);
  }
}

void Arpu::LookAt(const engine::Vector3& target) {
  engine::Vector3 direction = target - transform()->position();
  // Height is dropped so the robot turns upright and does not tilt. A target straight above or
  // below leaves no direction, and the rotation is kept.
  direction.y = 0.0f;
  if (direction.sqrMagnitude() < kArrivedSquared) return;
  const engine::Vector3 forward = engine::Vector3::RotateTowards(transform()->forward(), direction,
                                                                 RotationSpeed * engine::Time::deltaTime(), 0.0f);
  if (forward.sqrMagnitude() < kArrivedSquared) return;
  transform()->SetRotation(engine::Quaternion::LookRotation(forward, engine::Vector3::up()));
}

void Arpu::MoveToPlayer() {
  ::Character* player = Character();
  if (player == nullptr) return;
  const engine::Vector3 from = transform()->position();
  const engine::Vector3 to = player->transform()->position();
  const float distance = engine::Vector3::Distance(from, to);
  // The share of the way that stops MinDistanceToPlayer short of the player. At distance 5 with a
  // minimum of 2 it is 0.6, so the goal lies 3 units ahead. At distance 1 the value is negative
  // and clamps to 0: the robot stays put. Equal positions avoid the division.
  const float fraction = distance > 0.0f ? std::clamp((distance - MinDistanceToPlayer) / distance, 0.0f, 1.0f) : 0.0f;
  const engine::Vector3 goal = engine::Vector3::Lerp(from, to, fraction);
  engine::Vector3 step = engine::Vector3::MoveTowards(from, goal, MovementSpeed * engine::Time::deltaTime());
  // The height is pinned to the idle spot, so a jumping player does not lift the robot.
  step.y = ArpuSpot ? ArpuSpot->IdleSpot.Position().y : from.y;
  transform()->SetPosition(step);
  LookAt(to);
  engine::Vector3 flatGoal = goal;
  // The goal takes the same height, otherwise a player on another level would keep the robot from
  // ever counting as arrived.
  flatGoal.y = step.y;
  if ((step - flatGoal).sqrMagnitude() < kArrivedSquared) ShowAd(AdType::Interstitial);
}

void Arpu::HandleArpuHit(const engine::Vector3& kickDirection) {
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateForcefieldRepulseVFX(transform()->position(), kickDirection);
  // The effect above plays for every hit, but hits count only while the robot is active and idle.
  // Kicks during a bounce, a walk or an advert are not added.
  if (!IsActive || State != ArpuState::Idle) return;
  ++currentNumberOfHits;
  const int needed = Data ? Data->NumberOfHitsToShowAd : 1;
  // With 3 hits needed, the first two knock the robot back and the third resets the count and
  // sends it to the player. Without data one hit is enough.
  if (currentNumberOfHits < needed) {
    if (Data) StartSpeech(Data->ReceiveHitSpeechID);
    IsActive = false;
    if (Rigidbody) {
      // Physics takes over for the bounce; OnEndHit makes the body kinematic again so that the
      // states can place it.
      Rigidbody->SetIsKinematic(false);
      Rigidbody->SetVelocity(boundForce * (kickDirection + additionalBoundForce));
    }
    const engine::Ref<Arpu> self(this);
    // The robot and the wait are passed as parameters, not captured: parameters are copied into
    // the coroutine, while this temporary lambda is gone before the wait ends. The reference is
    // tested afterwards in case the robot was destroyed meanwhile.
    StartRoutine([](engine::Ref<Arpu> arpu, float wait) -> engine::Routine {
      co_await engine::Wait::Seconds(wait);
      if (Arpu* robot = arpu.get()) robot->OnEndHit();
    }(self, bounceTime));
    return;
  }
  currentNumberOfHits = 0;
  if (Data) StartSpeech(Data->ReceiveHitShowAdSpeechID);
  ChangeState(ArpuState::MovingToPlayer);
}

void Arpu::OnEndHit() {
  if (Rigidbody) Rigidbody->SetIsKinematic(true);
  // State is still Idle, so the next updates walk the robot back to its spot from wherever it
  // landed.
  IsActive = true;
}

void Arpu::ShowAd(AdType type) {
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  // Must be worked out before ChangeState, which overwrites State. A clone offer shows no advert
  // even though it asks for the reward type.
  const bool advert = !(branch != nullptr && branch->DisableMobileAds) && State != ArpuState::OfferClone;
  nextAdType = type;
  ChangeState(ArpuState::ShowingAd);
  dispatch(GlobalEvents::ArpuStartShowingAd);
  if (!advert) {
    // With no advert the tablet is skipped, yet the finished event is still raised, so the usual
    // way back to Idle runs.
    OnDefaultAdEnd();
    return;
  }
  StartRoutine(moveCamera(CameraTabletTransform.get(), true));
}

engine::Routine Arpu::moveCamera(engine::Transform* target, bool toTablet) {
  engine::Camera* camera = engine::Camera::main();
  engine::Transform* moving = camera != nullptr ? camera->transform() : nullptr;
  if (moving != nullptr && target != nullptr) {
    const engine::Vector3 startPosition = moving->position();
    const engine::Quaternion startRotation = moving->rotation();
    // Detached with its world pose kept, so that the old parent does not move the camera during
    // the flight.
    moving->SetParent(nullptr, true);
    float elapsed = 0.0f;
    while (elapsed < cameraMoveTime) {
      elapsed += engine::Time::deltaTime();
      // Capped at 1 so a long last frame lands on the target: with a move time of 1, an elapsed
      // 1.03 gives 1. The target's pose is read anew each frame because it may be moving.
      const float t = cameraMoveTime > 0.0f ? std::min(1.0f, elapsed / cameraMoveTime) : 1.0f;
      moving->SetPositionAndRotation(engine::Vector3::Lerp(startPosition, target->position(), t),
                                     engine::Quaternion::Slerp(startRotation, target->rotation(), t));
      co_await engine::Wait::NextFrame();
    }
    moving->SetParent(target, true);
  } else {
    // With no camera or target the same time still passes and the next step still runs, so the
    // robot does not stay stuck in the advert state.
    co_await engine::Wait::Seconds(cameraMoveTime);
  }
  if (toTablet) {
    OnCameraReachedTablet();
  } else {
    OnCameraBackToPlayer();
  }
}

void Arpu::OnCameraReachedTablet() {
  AdsManager* adverts = AdsManager::Instance();
  if (adverts != nullptr && adverts->ShowAd(nextAdType)) {
    // Nothing reports the end of a shown advert: the robot stops waiting after a minute.
    StartRoutine([](engine::Ref<Arpu> arpu) -> engine::Routine {
      co_await engine::Wait::RealSeconds(Arpu::ShownAdTimeout);
      // The timeout acts only if the robot still exists and is still showing an advert.
      if (Arpu* robot = arpu.get(); robot != nullptr && robot->State == ArpuState::ShowingAd) robot->OnDefaultAdEnd();
    }(engine::Ref<Arpu>(this)));
    return;
  }
  if (ArpuTablet) {
    // Reached when there is no adverts manager or it declines to show one; the tablet's own advert
    // then stands in. With no tablet either, the advert counts as finished at once.
    ArpuTablet->ShowDefaultAd([this] { OnDefaultAdEnd(); });
  } else {
    OnDefaultAdEnd();
  }
}

// The end is announced on the bus, and the robot reacts through its own listener, so other
// listeners hear it too.
void Arpu::OnDefaultAdEnd() { dispatch(GlobalEvents::ArpuFinishedShowingAd); }

void Arpu::OnArpuFinishedShowingAd() {
  CanShowAd = false;
  ::Character* player = Character();
  // Without a player there is no holder to fly to; moveCamera then just waits before the return to
  // Idle.
  StartRoutine(moveCamera(player != nullptr ? player->GetCameraHolder() : nullptr, false));
}

// Leaving the advert state here is what triggers its exit step, and with it the clone or the
// closing speech.
void Arpu::OnCameraBackToPlayer() { ChangeState(ArpuState::Idle); }

void Arpu::StartSpeech(const std::string& id) {
  if (id.empty()) return;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlaySequence(id, false, 0.0f, nullptr);
}
