#pragma once
// The assistant robot of the upgrade room on phones and tablets: it drifts to
// its idle place, offers the player one spare clone when the last robot is
// left, bounces away and complains when kicked or struck, and after enough
// hits flies up to the player and holds up its tablet to show an advert (its
// own panel, since no advert network runs). Four state objects drive it; it
// runs only while active and while the player's robot exists.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AdsManager.h"

namespace engine {
class Rigidbody;
}
class Character;
class Arpu;

enum class ArpuState { Idle = 0, MovingToPlayer = 1, ShowingAd = 2, OfferClone = 3 };

// The robot's tuning and speech ids (data/assistant/ArpuData.json).
struct ArpuData {
  static constexpr const char* DefaultPath = "assistant/ArpuData.json";
  float AdsCooldown = 300.0f;
  int OfferCloneCooldown = 3;
  float PostAdCommentatorsSpeechChance = 0.5f;
  int NumberOfHitsToShowAd = 5;
  float DefaultAdTime = 5.0f;
  std::string MoveToPlayerSpeechID;
  std::string PostAdCommentatorsSpeechID;
  std::string ReceiveHitSpeechID;
  std::string ReceiveHitShowAdSpeechID;
  std::string CloneOfferSpeechId;
  std::string PostCloneOfferSpeechId;

  static std::shared_ptr<const ArpuData> Shipped();
};

// A place and the point to face while standing on it.
struct Spot {
  engine::Ref<engine::Transform> SpotTransform;
  engine::Ref<engine::Transform> SpotLookAtTransform;
  engine::Vector3 Position() const { return SpotTransform ? SpotTransform->position() : engine::Vector3::zero(); }
  engine::Vector3 LookAtPosition() const {
    return SpotLookAtTransform ? SpotLookAtTransform->position() : Position() + engine::Vector3::forward();
  }
};

class ArpuSpot : public engine::Behaviour {
 public:
  Spot IdleSpot;
  Spot OfferCloneSpot;
};

// The tablet screen: the built-in advert panel with an exit button locked for a while.
class ArpuTablet : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> counterText;
  engine::Ref<engine::GameObject> defaultAdTransform;
  engine::Ref<engine::Text> exitButtonText;
  engine::Ref<engine::Image> exitProgress;
  engine::Ref<engine::Button> exitButton;
  std::shared_ptr<const ArpuData> arpuData;
  bool isShowingAd = false;
  std::function<void()> onCompleteDefaultAd;

  void Initialize(std::shared_ptr<const ArpuData> data);
  void ShowDefaultAd(std::function<void()> onExit);
  void HideAdButton_OnClicked();
  // "12:05" above ten minutes, "3:07" from one to ten, "07" below one.
  static std::string ToTime(double seconds);

 private:
  engine::Routine HideRoutine();
};

class ArpuStateBehaviour {
 public:
  explicit ArpuStateBehaviour(Arpu& arpu) : Arpu_(arpu) {}
  virtual ~ArpuStateBehaviour() = default;
  virtual ArpuState State() const = 0;
  virtual bool IsBlockingActions() const { return false; }
  virtual void EnterState(ArpuState previousState) = 0;
  virtual void ExitState(ArpuState nextState) = 0;
  virtual void Update() = 0;

 protected:
  ::Arpu& Arpu_;
};

class IdleArpuState final : public ArpuStateBehaviour {
 public:
  IdleArpuState(::Arpu& arpu, const Spot* spot) : ArpuStateBehaviour(arpu), spot(spot) {}
  ArpuState State() const override { return ArpuState::Idle; }
  void EnterState(ArpuState) override {}
  void ExitState(ArpuState) override {}
  void Update() override;
  const Spot* spot;
};

class MoveToPlayerArpuState final : public ArpuStateBehaviour {
 public:
  MoveToPlayerArpuState(::Arpu& arpu, const Spot* spot) : ArpuStateBehaviour(arpu), spot(spot) {}
  ArpuState State() const override { return ArpuState::MovingToPlayer; }
  bool IsBlockingActions() const override { return true; }
  void EnterState(ArpuState) override { speakOnceWhenMoveToPlayer = true; }
  void ExitState(ArpuState) override {}
  void Update() override;
  bool speakOnceWhenMoveToPlayer = false;
  const Spot* spot;
};

class OfferCloneArpuState final : public ArpuStateBehaviour {
 public:
  OfferCloneArpuState(::Arpu& arpu, const Spot* spot);
  ~OfferCloneArpuState() override;
  ArpuState State() const override { return ArpuState::OfferClone; }
  void EnterState(ArpuState) override;
  void ExitState(ArpuState) override;
  void Update() override;
  // The touch get-clone button was released.
  void OnGetCloneButtonUp();
  const Spot* spot;
  bool speakOnceWhenMoveToPlayer = false;
  bool canShowAd = false;
};

class ShowingAdArpuState final : public ArpuStateBehaviour {
 public:
  explicit ShowingAdArpuState(::Arpu& arpu) : ArpuStateBehaviour(arpu) {}
  ArpuState State() const override { return ArpuState::ShowingAd; }
  bool IsBlockingActions() const override { return true; }
  void EnterState(ArpuState previous) override { previousState = previous; }
  void ExitState(ArpuState nextState) override;
  void Update() override {}
  ArpuState previousState = ArpuState::Idle;
};

class Arpu : public engine::Behaviour {
 public:
  std::shared_ptr<const ArpuData> Data;
  engine::Ref<::ArpuSpot> ArpuSpot;
  engine::Ref<::ArpuTablet> ArpuTablet;
  engine::Ref<engine::Transform> CameraTabletTransform;
  engine::Ref<engine::Transform> GetCloneButtonTransform;
  engine::Ref<engine::Rigidbody> Rigidbody;
  bool IsActive = false;
  ArpuState State = ArpuState::Idle;
  float DistanceToMoveToPlayer = 12.0f;
  float OfferCloneMinDistance = 4.0f;
  float MinDistanceToPlayer = 2.0f;
  float MovementSpeed = 3.0f;
  float RotationSpeed = 4.0f;
  bool CanShowAd = false;
  float cameraMoveTime = 1.0f;
  int currentNumberOfHits = 0;
  float boundForce = 6.0f;
  float bounceTime = 1.0f;
  engine::Vector3 additionalBoundForce;
  AdType nextAdType = AdType::Interstitial;
  // How long a shown advert may keep the robot in ShowingAd.
  static constexpr float ShownAdTimeout = 60.0f;

  void Activate();
  void Deactivate();
  void ChangeState(ArpuState next);
  void RefreshState() { ChangeState(State); }
  bool IsBlockingActions() const;
  // A kick (the kick vector) or a melee strike (the horizontal direction from the weapon).
  virtual void HandleArpuHit(const engine::Vector3& kickDirection);
  void ShowAd(AdType type);
  void SetNewAdAvailable() { CanShowAd = true; }
  void StartSpeech(const std::string& id);
  ::Character* Character();
  ArpuStateBehaviour* CurrentState() const { return ArpuStates.current; }

  void MoveToSpot(const Spot& spot);
  void LookAt(const engine::Vector3& target);
  void MoveToPlayer();
  void OnArpuFinishedShowingAd();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnDefaultAdEnd();

 private:
  bool initialize();
  void OnEndHit();
  void OnCameraReachedTablet();
  void OnCameraBackToPlayer();
  engine::Routine moveCamera(engine::Transform* target, bool toTablet);

  // The state objects drive this robot only: a copy of the robot starts without them.
  struct StateTable {
    StateTable() = default;
    StateTable(const StateTable&) {}
    StateTable& operator=(const StateTable&) { return *this; }
    std::map<ArpuState, std::unique_ptr<ArpuStateBehaviour>> states;
    ArpuStateBehaviour* current = nullptr;
    bool initialized = false;
  };

  engine::Ref<::Character> _playerCharacter;
  bool _listening = false;
  StateTable ArpuStates;
};
