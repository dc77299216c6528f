#pragma once
// The crowd in the stands: hundreds of spectators that are not objects but
// seat matrices, one row of matrices per spectator model drawn with one
// instanced call each frame. Game events pick a reaction (idle, victory
// cheer, player death, ...), which may first play an intro, chooses a
// random set of transformers that move the robots and may start the crowd's
// cheering. Spectators can leave their seats (flyers that spawn an enemy).

#include <map>
#include <memory>
#include <vector>

#include "arena/lift/AudienceMatrixTransformer.h"
#include "arena/lift/AudiencePlacementLine.h"
#include "arena/lift/AudienceReactionType.h"
#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "streaming/TwitchSpawnRequestData.h"

class AudienceSpawnEnemyAnimator;
class LevelEditorArenaSettings;
class WorldAudioSource;

// One spectator model's row of the crowd.
class AudienceBotMatrixList {
 public:
  std::shared_ptr<engine::Mesh> MeshToDraw;
  std::shared_ptr<engine::Material> MaterialToDraw;
  std::vector<engine::Matrix4x4> StartMatricies;
  engine::Vector3 Scale = engine::Vector3::one();

  void SetMatrixTransformer(AudienceMatrixTransformer* transformer);
  void SetMatrixTransformers(const std::vector<engine::Ref<AudienceMatrixTransformer>>& transformers);
  void ClearMatrixTransformers() { _hasTransformers = false; }
  // The robots' matrices this frame (rewritten in place, made once).
  const std::vector<engine::Matrix4x4>& GetCurrentMatricies();

  // Seats whose spectator left to spawn a viewer's enemy: the robot is drawn
  // where its flyer is until the seat is released.
  bool HasTwitchSpawnsAvailable() const { return _twitchSpawnTransformers.size() < StartMatricies.size(); }
  // A random free robot index, now following the flyer; -1 when none is free.
  int ClaimRandomIndexForTwitchSpawn(engine::Transform* flyer);
  void ReleaseTwitchSpawnIndex(int robotIndex) {
    _twitchSpawnTransformers.erase(robotIndex);
    forgetKeptMatrices();
  }
  bool IsRobotClaimed(int robotIndex) const { return _twitchSpawnTransformers.count(robotIndex) != 0; }
  std::size_t ClaimedCount() const { return _twitchSpawnTransformers.size(); }
  bool HasTransformers() const { return _hasTransformers; }

 private:
  void forgetKeptMatrices() { _keptRevisions.clear(); }

  std::vector<engine::Ref<AudienceMatrixTransformer>> _matrixTransformers;
  bool _hasTransformers = false;
  std::vector<engine::Matrix4x4> _transformedMatricies;
  // Per transformer, the revision its robots' matrices were last made with
  // (empty: none kept; the matrices are made again).
  std::vector<std::uint64_t> _keptRevisions;
  // Each seat's position and rotation, read once from its start matrix.
  std::vector<engine::Vector3> _startPositions;
  std::vector<engine::Quaternion> _startRotations;
  std::map<int, engine::Ref<engine::Transform>> _twitchSpawnTransformers;
};

struct AudienceMatrixTransformerList {
  bool OneTransformerPerAudienceVariant = true;
  std::vector<engine::Template> MatrixTransformerTemplates;
};

struct AudienceReactionConfiguration {
  AudienceReactionType ReactionType = AudienceReactionType::None;
  AudienceReactionType IntroToPlay = AudienceReactionType::None;
  float IntroDuration = 0.0f;
  std::vector<AudienceMatrixTransformerList> Variants;
  std::int32_t _lastReactionPicked = -1;

  // A random variant list, never the same one twice in a row when there are
  // several; none without variants.
  const AudienceMatrixTransformerList* GetRandomReactionTransformList();
};

class AudienceManager : public Singleton<AudienceManager> {
 public:
  // The most robots one instanced call may draw when the device names no limit.
  static constexpr std::size_t kDefaultInstancesPerCall = 1023;

  float SpaceBetweenRobots = 1.2f;
  // Spectator models (kept inactive): a mesh filter, a renderer and a pose each.
  std::vector<engine::Ref<engine::Transform>> AudienceTemplates;
  std::int32_t AudienceVariantsToSpawn = 4;
  engine::Ref<AudienceRoot2019> AudienceRoot;
  std::vector<AudienceReactionConfiguration> Reactions;
  PooledTemplate AudienceSpawnEnemyAnimatorPool;
  float AudienceVolumeGainPerPlayerZ = 0.02f;
  float AudienceMinVolume = 0.4f;
  float AudienceMaxVolume = 1.0f;

  void InitializeAudienceDataForLevel(const LevelEditorArenaSettings* settings);
  // A random spectator of a row with a free seat flies to the location and
  // spawns the viewer's enemy there; nothing happens while every seat is
  // taken. True when a flight started.
  bool MakeRandomAudienceMemberSpawnEnemy(const TwitchSpawnRequestHandle& request,
                                          const engine::Vector3& spawnLocation);
  // The seat of a random spectator of a random row; all zero without a crowd.
  engine::Matrix4x4 GetRandomAudienceMatrix() const;
  // The row a flyer left from, while the crowd it left is still the one built
  // (a rebuild makes new rows: none then).
  AudienceBotMatrixList* GetMatrixListOfCrowd(int rowIndex, int crowdGeneration);
  int GetCrowdGeneration() const { return _crowdGeneration; }
  void ReturnSpawnEnemyAnimatorToPool(AudienceSpawnEnemyAnimator* flyer);
  void PlayAudienceReaction(AudienceReactionType reaction);
  void SetTempHideAudience(bool hide) { _tempHideAudience = hide; }

  const std::vector<AudienceBotMatrixList>& GetMatrixLists() const { return _matrixLists; }
  std::vector<AudienceBotMatrixList>& GetMatrixListsForUpdate() { return _matrixLists; }
  bool HasBuiltAudience() const { return _hasBuiltAudience; }
  AudienceReactionType GetCurrentReaction() const { return _currentReaction; }
  AudienceReactionType GetPendingReaction() const { return _reactionToTransitionTo; }
  WorldAudioSource* GetCheeringAudioSource() const { return _audienceCheeringAudioSource.get(); }
  bool IsInstancingNotSupported() const { return _gpuInstancingNotSupported; }
  // Updates every row's matrices and queues their instanced draws.
  void DrawAudience();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  const std::vector<engine::Ref<engine::Transform>>& GetAudienceSourceTemplates();
  AudienceReactionConfiguration* findReaction(AudienceReactionType type);
  void destroyActiveTransformers();
  AudienceMatrixTransformer* makeTransformer(const engine::Template& transformerTemplate);
  void stopCheering();
  void fadeOutCheering();
  void refreshCheeringVolume();

  std::vector<AudienceBotMatrixList> _matrixLists;
  // Counts the crowd's builds, so a flyer knows whether its row still exists.
  int _crowdGeneration = 0;
  bool _hasBuiltAudience = false;
  bool _tempHideAudience = false;
  std::vector<engine::Ref<AudienceMatrixTransformer>> _activeMatrixTransformers;
  engine::Ref<WorldAudioSource> _audienceCheeringAudioSource;
  bool _hasAddedEventListeners = false;
  float _timeToTransitionToReaction = 0.0f;
  AudienceReactionType _reactionToTransitionTo = AudienceReactionType::None;
  AudienceReactionType _currentReaction = AudienceReactionType::None;
  bool _gpuInstancingNotSupported = false;
  // The seasonal models, made once from the seasonal set's templates.
  const void* _seasonalSource = nullptr;
  std::vector<engine::Ref<engine::Transform>> _seasonalTemplates;
};
