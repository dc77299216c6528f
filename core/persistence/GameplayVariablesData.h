#pragma once
// The tuning record of touch aiming and lock-on: ranges and angles of the
// automatic lock, the bow and camera-aim target squares, tap targeting, the
// look-pad hold that clears a lock, and the heavy-attack hold time the robot
// controller and the touch attack stick share. One record is shared by every
// reader (Shared): the designers tune it in data/templates/GameplayVariablesData.json;
// a missing or unreadable file leaves the code defaults below. A debug menu
// may change values at run time.

#include <string_view>

#include "core/persistence/JsonMapping.h"
#include "engine/math/Rect.h"

struct GameplayVariablesData {
  // Aim assist between players in last-bot-standing and duels; nothing in the
  // game sets it, so there every robot counts as a team mate.
  static inline bool EnableAutoAimInPvPMultiplayer = false;

  // A melee attack held longer than this (seconds) becomes a heavy strike.
  float HoldDurationToTriggerHeavyAttack = 0.6f;
  // Lock range without and with a bow (metres).
  float MaxDetectionDistance = 25.0f;
  float MaxBowTargetingDistance = 100.0f;
  // Largest yaw difference of an automatically chosen target from the robot's facing (degrees).
  float MaxDetectionAngleY = 75.0f;
  // Largest pitch of a held target above or below the horizon (degrees).
  float MaxDetectionAngleX = 60.0f;
  // Largest height difference of an automatically chosen target without a bow (metres).
  float MaxYDiff = 10.0f;
  // No new target is searched while the player robot is off the ground.
  bool BlockAutoAimWhileJumping = true;
  // Side of the bow target square, as a fraction of the screen width.
  float BowTargetSelectRange = 0.4f;
  // Shows the camera-aim target square.
  bool EnableTargetAreaIndicator = false;
  // After a nock or a target change the bow aim is pulled onto the target this long (seconds).
  float TimeToTargetWhenBowNocked = 0.5f;
  // Slows time while camera aiming and while the lock-on look pad is pressed.
  bool SlowTimeOnCameraTargeting = false;
  float SlowTimeAmountOnCameraTargeting = 0.25f;
  // Side of the camera-aim target square, as a fraction of the screen width.
  float PreviewTargetSelectRange = 0.5f;
  // Camera aiming started from the look pad may lock its target.
  bool AutoTarOn_ActiveCameraAim = false;
  // Pressing the look pad starts camera aiming also while lock-on is off.
  bool AutoTarOff_ActiveCameraAim = false;
  // Time a candidate must stay under the camera-aim square before it may be locked (seconds).
  float TargetingDelay = 0.5f;
  // Radius of the sphere cast of tap targeting (metres).
  float TapTargetingTouchRadius = 1.0f;
  int NumberOfTapsToTarget = 1;
  // Holding the look pad clears the locked target (not an automatic lock while lock-on is on).
  bool ClearTargetIfHoldLookPad = true;
  float HoldToClearTargetTime = 0.3f;
  // Tap targeting works while lock-on is on / off.
  bool AutoTarOn_ActiveTapTargeting = true;
  bool AutoTarOff_ActiveTapTargeting = false;
  // With a locked target the robot also pitches toward it.
  bool AllowCameraXMovementOnLockedTarget = true;
  // With the switch above, a pitch strictly between these two is clamped to
  // the first when below 180 and to the second otherwise (degrees).
  float MaxLookingDownCameraAngle = 90.0f;
  float MaxLookingUpCameraAngle = 345.0f;

  // With the PvP switch off every pair of robots is one team in duels and last-bot-standing.
  static bool IsAnotherPlayerInLBSorDuelInTheSameTeam() { return !EnableAutoAimInPvPMultiplayer; }

  // Slow motion of attacks is a switched-off feature: both switches are false
  // and the settings' choice is not kept.
  bool AutoTarOn_SlowMoOnAttack() const { return false; }
  bool AutoTarOff_SlowMoOnAttack() const { return false; }
  void SetSlowMoOnAttack(bool /*isEnable*/) {}

  // A square centred on the screen, range x screenW pixels a side, in
  // viewport units (0 to 1 across the screen).
  static engine::Rect RecalculateRangeRect(float range, int screenW, int screenH);
  engine::Rect RecalculateTargetSelectRangeRect(int screenW, int screenH) const {
    return RecalculateRangeRect(PreviewTargetSelectRange, screenW, screenH);
  }
  engine::Rect RecalculateBowTargetSelectRangeRect(int screenW, int screenH) const {
    return RecalculateRangeRect(BowTargetSelectRange, screenW, screenH);
  }

  // The content resource of the designers' values.
  static constexpr std::string_view ResourcePath = "templates/GameplayVariablesData";
  // The one record every reader shares, read from the content file on first use.
  static GameplayVariablesData& Shared();
  // Reads the designers' values from JSON text over the code defaults; false
  // (with a warning naming `source`) when the text is not a readable record,
  // leaving this record as it was.
  bool ReadFrom(std::string_view json, std::string_view source);
};

VORNAK_JSON_RECORD(GameplayVariablesData, HoldDurationToTriggerHeavyAttack, MaxDetectionDistance,
                   MaxBowTargetingDistance, MaxDetectionAngleY, MaxDetectionAngleX, MaxYDiff, BlockAutoAimWhileJumping,
                   BowTargetSelectRange, EnableTargetAreaIndicator, TimeToTargetWhenBowNocked,
                   SlowTimeOnCameraTargeting, SlowTimeAmountOnCameraTargeting, PreviewTargetSelectRange,
                   AutoTarOn_ActiveCameraAim, AutoTarOff_ActiveCameraAim, TargetingDelay, TapTargetingTouchRadius,
                   NumberOfTapsToTarget, ClearTargetIfHoldLookPad, HoldToClearTargetTime, AutoTarOn_ActiveTapTargeting,
                   AutoTarOff_ActiveTapTargeting, AllowCameraXMovementOnLockedTarget, MaxLookingDownCameraAngle,
                   MaxLookingUpCameraAngle)
