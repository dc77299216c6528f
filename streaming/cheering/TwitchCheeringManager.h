#pragma once
// Viewers' cheers with bits in a streamer game. Every full block of bits
// sends an allied cheer bot into the arena (queued with the audience spawns,
// carrying the viewer's name and emote); smaller amounts collect in a cheer
// pool until they complete a block. A cheer bot that dies leaves a present
// that rises while cycling through the awards, stops on one drawn by weight
// and applies it: armour, a clone, a skill point or an allied robot.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/EnemyType.h"
#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "services/chat/ChatMessage.h"
#include "streaming/TwitchSpawnRequestData.h"

enum class TwitchCheerAwardType { None = 0, Armor = 1, Clone = 2, SkillPoint = 3, Ally = 4, Bombs = 5 };

// One row of the award table.
struct TwitchCheerAward {
  TwitchCheerAwardType AwardType = TwitchCheerAwardType::None;
  std::shared_ptr<engine::Sprite> ImageSprite;
  int DefaultWeight = 0;
  int ReducedWeight = 0;
  std::string DialogueID;

  int GetWeight() const;
};

class TwitchCheeringManager : public Singleton<TwitchCheeringManager> {
 public:
  std::vector<TwitchCheerAward> AwardData;
  engine::Template AwardPresentationTemplate;
  std::vector<EnemyType> AllySpawns;
  int MinBitsForCheerBot = 100;
  int MaxCheerBotsPerRound = 5;
  int ReduceCloneWeightIfMoreThan = 3;
  int ZeroCloneWeightIfMoreThan = 6;

  static engine::Template MakeTemplate();
  void ApplyValues(const engine::TemplateValues& values);

  // Once, with the chat client.
  void Initialize();
  bool IsListening() const { return _hasAddedChatListener; }

  void CreateCheerAwardPresentation(const engine::Vector3& worldPosition, const TwitchSpawnRequestHandle& spawnRequest);
  void ApplyCheerAward(TwitchCheerAwardType awardType, const engine::Vector3& spawnPosition,
                       const std::string& cheerUserName, const std::optional<services::chat::ChatEmote>& emoteData);
  bool ShouldWeightBeZero(TwitchCheerAwardType awardType) const;
  bool ShouldWeightBeReduced(TwitchCheerAwardType awardType) const;
  const std::vector<std::shared_ptr<engine::Sprite>>& GetAllCheerRewardSprites();
  void DebugEnqueueCheerBot();

  // The part of a word a cheer emote code may be (cheer100 gives cheer); none for a word without one.
  static std::optional<std::string> GetPotentialCheerEmoteCode(const std::string& word);

  // ---- what the tests and the panel read
  int GetCheerBotsQueuedThisRound() const { return _cheerBotsQueuedThisRound; }
  const std::vector<TwitchSpawnRequestHandle>& GetCheerBotsForFutureRounds() const { return _cheerBotsForFutureRounds; }
  TwitchCheerAwardType GetPreviousAward() const { return _previousAward; }
  const TwitchCheerAward* DrawAward();

  void OnDestroy() override;

 private:
  void onTwitchChatMessage(const services::chat::ChatMessage& message);
  void onLevelSpawned();
  void queueCheerBot(const std::string& userName, const std::optional<services::chat::ChatEmote>& emote);

  bool _hasAddedChatListener = false;
  bool _hasBuiltSprites = false;
  std::vector<std::shared_ptr<engine::Sprite>> _allAwardSprites;
  int _cheerBotsQueuedThisRound = 0;
  std::vector<TwitchSpawnRequestHandle> _cheerBotsForFutureRounds;
  TwitchCheerAwardType _previousAward = TwitchCheerAwardType::None;
};

// The present a cheer bot leaves: it rises and grows while its picture cycles
// through the awards, then shows the drawn award and applies it.
class TwitchCheerAwardPresentation : public engine::Behaviour {
 public:
  float TimeToLive = 4.0f;
  engine::Ref<engine::Image> SpriteRenderer;
  TweenHash MoveHash;
  TweenHash ScaleHash;
  engine::Vector3 MoveDistance{0.0f, 3.0f, 0.0f};
  float WaitBetweenSprites = 0.25f;
  float StartScale = 0.2f;

  void StartPresentation(std::shared_ptr<engine::Sprite> awardSprite, TwitchCheerAwardType awardType,
                         const std::string& dialogueID, const TwitchSpawnRequestHandle& spawnRequest);
  // The picture showing now.
  const engine::Sprite* GetCurrentSprite() const { return _currentSprite.get(); }
  bool IsCycling() const { return _isCycling; }
  void Update() override;

 private:
  void onRiseEnded();
  void showSprite(const std::shared_ptr<engine::Sprite>& sprite);

  float _timeElapsed = 0.0f;
  TwitchCheerAwardType _awardType = TwitchCheerAwardType::None;
  TwitchSpawnRequestHandle _spawnRequest;
  std::vector<std::shared_ptr<engine::Sprite>> _spritesToCycle;
  bool _isCycling = false;
  std::shared_ptr<engine::Sprite> _awardSprite;
  std::shared_ptr<engine::Sprite> _currentSprite;
  std::string _dialogueID;
};

// On the cheer bot's template: its death leaves a present.
class AwardCheerPresentOnDeath : public engine::Behaviour {
 public:
  void Start() override;

 private:
  void onDeath();
  bool _hasAddedListener = false;
};
