/*
 * Turns bits cheered in chat into allied cheer bots, and the death of such a bot into an award for
 * the player. A chat message is split into blocks of bits, and queueCheerBot passes each block to
 * the enemy spawner or, over the round's limit, to a waiting list that onLevelSpawned drains. When
 * a bot dies, AwardCheerPresentOnDeath asks the manager for a present; the award is drawn at that
 * moment, but ApplyCheerAward runs only once the present has finished rising. The last drawn award
 * is remembered and lowers its own chance in the next draw.
 */
#include "streaming/cheering/TwitchCheeringManager.h"

#include <algorithm>
#include <cmath>

#include "ai/enemies/EnemyFactory.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/util/TweenMover.h"
#include "core/util/WeightedRandomPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "flow/CloneManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/speech/SpeechAudioManager.h"
#include "streaming/TwitchAudienceEmoteManager.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/chat/TwitchChatClient.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

// A missing tracker, a missing player and a dead player all give null, so callers need a single
// check.
Character* AlivePlayer() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  return player != nullptr && player->IsAlive() ? player : nullptr;
}

int CloneCount() {
  const CloneManager* clones = CloneManager::Instance();
  return clones != nullptr ? clones->GetNumClones() : 0;
}

std::shared_ptr<engine::Sprite> AwardPicture(const char* name) {
  return engine::Sprite::LoadFromResource(std::string("textures/streaming/") + name);
}

}  // namespace

// ---- the award table

int TwitchCheerAward::GetWeight() const {
  // Zero is tested before reduced because a clone award can meet both conditions: with the default
  // limits of 3 and 6, seven clones pass both tests and the weight has to be 0.
  const TwitchCheeringManager* manager = TwitchCheeringManager::Instance();
  if (manager == nullptr) return DefaultWeight;
  if (manager->ShouldWeightBeZero(AwardType)) return 0;
  return manager->ShouldWeightBeReduced(AwardType) ? ReducedWeight : DefaultWeight;
}

bool TwitchCheeringManager::ShouldWeightBeZero(TwitchCheerAwardType awardType) const {
  // The limit is inclusive: at the default of 6, the sixth clone already takes the clone award out
  // of the draw.
  return awardType == TwitchCheerAwardType::Clone && CloneCount() >= ZeroCloneWeightIfMoreThan;
}

bool TwitchCheeringManager::ShouldWeightBeReduced(TwitchCheerAwardType awardType) const {
  // Whatever was drawn last gets its reduced weight, which makes repeats rarer when that weight is
  // the lower one. Before the first draw the value is None, so no real award is held back.
  if (awardType == _previousAward) return true;
  switch (awardType) {
    case TwitchCheerAwardType::SkillPoint: {
      // A skill point is worth less when there is nothing to spend it on; a missing UpgradeManager
      // is treated the same way.
      const UpgradeManager* upgrades = UpgradeManager::Instance();
      return upgrades == nullptr || !upgrades->HasAnyUpgradesAvailable("");
    }
    case TwitchCheerAwardType::Clone: return CloneCount() >= ReduceCloneWeightIfMoreThan;
    case TwitchCheerAwardType::Armor:
      // Without a living player the armour cannot be judged full, so the award keeps its default
      // weight.
      return ArmorManager::Instance() != nullptr && AlivePlayer() != nullptr &&
             ArmorManager::HasFullArmor(AlivePlayer());
    default: return false;
  }
}

// ---- designer values

engine::Template TwitchCheeringManager::MakeTemplate() {
  return engine::Template("TwitchCheeringManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
    auto* cheering = root.AddComponent<TwitchCheeringManager>();
    cheering->ApplyValues(values);
    // The present's template is built inside the manager's own, so it exists as soon as the
    // manager does. A value that is absent leaves the component's default in place.
    cheering->AwardPresentationTemplate = engine::Template(
        "TwitchCheerAwardPresentation", [](engine::GameObject& present, const engine::TemplateValues& v) {
          present.AddComponent<TweenMover>();
          present.AddComponent<engine::RectTransform>();
          auto* image = present.AddComponent<engine::Image>();
          auto* presentation = present.AddComponent<TwitchCheerAwardPresentation>();
          presentation->SpriteRenderer = image;
          presentation->TimeToLive = v.GetFloat("TimeToLive", presentation->TimeToLive);
          presentation->WaitBetweenSprites = v.GetFloat("WaitBetweenSprites", presentation->WaitBetweenSprites);
          presentation->StartScale = v.GetFloat("StartScale", presentation->StartScale);
          presentation->MoveDistance = v.GetVector3("MoveDistance", presentation->MoveDistance);
          // The length of the rise also sets how long the pictures cycle, since the end of the
          // move reveals the award. TimeToLive has to be longer: with 1.5 and 4 seconds the award
          // stays visible for about 2.5 seconds, while a shorter life would remove the present
          // before its award is applied.
          presentation->MoveHash.TimeToTravel = v.GetFloat("MoveTime", 1.5f);
          presentation->MoveHash.EaseType = EaseType::easeOutQuad;
          presentation->ScaleHash.TimeToTravel = v.GetFloat("ScaleTime", 0.5f);
          presentation->ScaleHash.EaseType = EaseType::easeOutBack;
        });
  });
}

void TwitchCheeringManager::ApplyValues(const engine::TemplateValues& v) {
  // At least 1, because onTwitchChatMessage subtracts this value in a loop that would never end
  // with 0.
  MinBitsForCheerBot = std::max(1, v.GetInt("MinBitsForCheerBot", MinBitsForCheerBot));
  MaxCheerBotsPerRound = std::max(0, v.GetInt("MaxCheerBotsPerRound", MaxCheerBotsPerRound));
  ReduceCloneWeightIfMoreThan = v.GetInt("ReduceCloneWeightIfMoreThan", ReduceCloneWeightIfMoreThan);
  ZeroCloneWeightIfMoreThan = v.GetInt("ZeroCloneWeightIfMoreThan", ZeroCloneWeightIfMoreThan);
  // Both lists are replaced, not extended, and read by index up to the first gap: with rows 0, 1
  // and 3 present, only 0 and 1 are loaded.
  AllySpawns.clear();
  for (int i = 0;; ++i) {
    const std::string key = "AllySpawns." + std::to_string(i);
    if (!v.Has(key)) break;
    AllySpawns.push_back(static_cast<EnemyType>(v.GetInt(key)));
  }
  AwardData.clear();
  for (int i = 0;; ++i) {
    const std::string row = "AwardData." + std::to_string(i) + ".";
    // AwardType marks that a row exists, so a row without it ends the table even if its other
    // values are there.
    if (!v.Has(row + "AwardType")) break;
    TwitchCheerAward award;
    award.AwardType = static_cast<TwitchCheerAwardType>(v.GetInt(row + "AwardType"));
    award.DefaultWeight = v.GetInt(row + "DefaultWeight");
    award.ReducedWeight = v.GetInt(row + "ReducedWeight");
    award.DialogueID = v.GetString(row + "DialogueID");
    const std::string picture = v.GetString(row + "ImageSprite");
    // A row without a picture keeps a null sprite but still takes its turn in the cycle and in the
    // draw.
    if (!picture.empty()) award.ImageSprite = AwardPicture(picture.c_str());
    AwardData.push_back(std::move(award));
  }
}

// ---- start-up

void TwitchCheeringManager::Initialize() {
  TwitchChatClient* client = TwitchChatClient::Instance();
  // Without a client nothing is marked as done, so the call can be repeated later; after a success
  // it returns here and cannot register the listeners twice.
  if (_hasAddedChatListener || client == nullptr) return;
  _hasAddedChatListener = true;
  client->Chat().AddChatMessageListener([this](const ChatMessage& message) { onTwitchChatMessage(message); });
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->AddEventListener(GlobalEvents::LevelSpawned,
                             GlobalEventManager::Callback::Bind(this, &TwitchCheeringManager::onLevelSpawned));
  _cheerBotsForFutureRounds.clear();
  _previousAward = TwitchCheerAwardType::None;
}

void TwitchCheeringManager::OnDestroy() {
  // Nothing was registered unless Initialize got through. The event is removed with the same
  // object and method that were bound there.
  if (!_hasAddedChatListener) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelSpawned,
                                GlobalEventManager::Callback::Bind(this, &TwitchCheeringManager::onLevelSpawned));
}

// ---- bits in the chat

std::optional<std::string> TwitchCheeringManager::GetPotentialCheerEmoteCode(const std::string& word) {
  // Strips the digits at the end: "cheer100" gives "cheer". "100" leaves nothing and "a5" leaves a
  // single letter, and both are refused by the length test below.
  std::size_t end = word.size();
  while (end > 0 && word[end - 1] >= '0' && word[end - 1] <= '9') --end;
  // A word without trailing digits is its own code.
  const std::string code = word.substr(0, end);
  if (code.size() < 2) return std::nullopt;
  return code;
}

void TwitchCheeringManager::onTwitchChatMessage(const ChatMessage& message) {
  if (message.Bits == 0) return;
  std::optional<services::chat::ChatEmote> emote;
  const TwitchAudienceEmoteManager* emotes = TwitchAudienceEmoteManager::Instance();
  // The first word whose code is a known emote decides what the bots carry; later words are not
  // looked at.
  for (const std::string& word : SplitWords(LowerCased(message.PlainText))) {
    if (word.size() < 2) continue;
    const std::optional<std::string> code = GetPotentialCheerEmoteCode(word);
    if (!code.has_value() || emotes == nullptr || !emotes->HasEmoteID(*code)) continue;
    emote = services::chat::ChatEmote{emotes->GetEmoteID(*code), 0, *code};
    break;
  }
  // If no word matched, the first emote attached to the message is used. With none there either,
  // the bots are queued without one.
  if (!emote.has_value() && !message.Emotes.empty()) emote = message.Emotes.front();

  long long bits = message.Bits;
  // Each full block sends one bot. With a block of 100, a cheer of 250 and 70 bits in the pool,
  // this loop queues two bots and leaves 50; the pool makes that 120, which queues a third bot and
  // leaves 20 in the pool.
  while (bits >= MinBitsForCheerBot) {
    queueCheerBot(message.SenderName, emote);
    bits -= MinBitsForCheerBot;
  }
  // A cheer of exact blocks neither touches the pool nor reports a change to it.
  if (bits == 0) return;
  GameDataManager* data = GameDataManager::Instance();
  bits += data != nullptr ? data->GetTwitchCheerPoolBits() : 0;
  // One test is enough, because the remainder is below a block and so is a pool filled under the
  // same block size: 99 and 99 make 198, which is one bot and 98 left over.
  if (bits >= MinBitsForCheerBot) {
    queueCheerBot(message.SenderName, emote);
    bits -= MinBitsForCheerBot;
  }
  if (data != nullptr) data->SetTwitchCheerPoolBits(static_cast<int>(bits));
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::TwitchCheerPoolChanged);
}

void TwitchCheeringManager::queueCheerBot(const std::string& userName,
                                          const std::optional<services::chat::ChatEmote>& emote) {
  auto request = std::make_shared<TwitchSpawnRequestData>();
  request->UserName = userName;
  if (const EnemyFactory* factory = EnemyFactory::Instance())
    request->EnemyTemplate = factory->GetEnemyTemplate(EnemyType::CheerBot);
  request->EmoteData = emote;
  request->IsAlliedWithPlayer = true;
  request->MaxDistanceFromPlayer = 15.0f;
  request->IsCheerBot = true;
  // Each request carries the price of one bot, not the viewer's whole cheer, so a cheer of 300
  // gives three requests of 100.
  request->BitsSpent = MinBitsForCheerBot;
  // With a limit of 5, the first five bots of a round go to the spawner, the sixth goes to the
  // waiting list and triggers the spoken remark, and the seventh waits silently. The remark plays
  // once a round because the counter goes on rising past the limit, so the equality holds only
  // once.
  if (_cheerBotsQueuedThisRound < MaxCheerBotsPerRound) {
    if (TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance()) spawner->EnqueueEnemy(request);
  } else {
    _cheerBotsForFutureRounds.push_back(request);
    if (_cheerBotsQueuedThisRound == MaxCheerBotsPerRound)
      if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
        speech->PlaySequence("TooManyCheerBots", true, 0.0f, nullptr);
  }
  ++_cheerBotsQueuedThisRound;
}

void TwitchCheeringManager::onLevelSpawned() {
  _cheerBotsQueuedThisRound = 0;
  TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
  int moved = 0;
  // The oldest requests leave first, up to one round's limit, and the rest wait for the next
  // level. Twelve waiting bots therefore take three levels at a limit of 5: five, five and two.
  while (moved < MaxCheerBotsPerRound && !_cheerBotsForFutureRounds.empty()) {
    if (spawner != nullptr) spawner->EnqueueEnemy(_cheerBotsForFutureRounds.front());
    _cheerBotsForFutureRounds.erase(_cheerBotsForFutureRounds.begin());
    ++moved;
  }
}

// Takes the same path as a real cheer, so it counts towards the round's limit, but it leaves the
// pool alone.
void TwitchCheeringManager::DebugEnqueueCheerBot() {
  std::optional<services::chat::ChatEmote> emote;
  const TwitchAudienceEmoteManager* emotes = TwitchAudienceEmoteManager::Instance();
  if (emotes != nullptr && emotes->HasEmoteID("KappaPride"))
    emote = services::chat::ChatEmote{emotes->GetEmoteID("KappaPride"), 0, "KappaPride"};
  queueCheerBot("CheeryFakeUser", emote);
}

// ---- presents and awards

const std::vector<std::shared_ptr<engine::Sprite>>& TwitchCheeringManager::GetAllCheerRewardSprites() {
  // The list is built on first use and kept, in the order of the rows. AwardData therefore has to
  // be filled before the first present appears, as later rows would not join the cycle.
  if (!_hasBuiltSprites) {
    for (const TwitchCheerAward& award : AwardData) _allAwardSprites.push_back(award.ImageSprite);
    _hasBuiltSprites = true;
  }
  return _allAwardSprites;
}

const TwitchCheerAward* TwitchCheeringManager::DrawAward() {
  // The picker gets pointers into AwardData, not copies, so the returned row is valid only until
  // that table changes.
  std::vector<TwitchCheerAward*> awards;
  for (TwitchCheerAward& award : AwardData) awards.push_back(&award);
  const TwitchCheerAward* drawn = WeightedRandomPicker::PickFromList(awards);
  // Remembered so that ShouldWeightBeReduced can hold this award back next time. A draw without a
  // result leaves the earlier value.
  if (drawn != nullptr) _previousAward = drawn->AwardType;
  return drawn;
}

void TwitchCheeringManager::CreateCheerAwardPresentation(const engine::Vector3& worldPosition,
                                                         const TwitchSpawnRequestHandle& spawnRequest) {
  // The award is settled here, before the present exists; the cycling pictures are only a show and
  // have no influence on it.
  const TwitchCheerAward* award = DrawAward();
  if (award == nullptr || !AwardPresentationTemplate.valid()) return;
  engine::GameObject* made = engine::Instantiate(AwardPresentationTemplate, LevelSpecificWorldRoot::GetTransform(),
                                                 worldPosition, engine::Quaternion::identity());
  if (auto* present = made != nullptr ? made->GetComponent<TwitchCheerAwardPresentation>() : nullptr)
    present->StartPresentation(award->ImageSprite, award->AwardType, award->DialogueID, spawnRequest);
}

void TwitchCheeringManager::ApplyCheerAward(TwitchCheerAwardType awardType, const engine::Vector3& spawnPosition,
                                            const std::string& cheerUserName,
                                            const std::optional<services::chat::ChatEmote>& emoteData) {
  switch (awardType) {
    case TwitchCheerAwardType::Armor: {
      ArmorManager* armor = ArmorManager::Instance();
      Character* player = AlivePlayer();
      // Checked before the player's data is touched, so a cheer that ends while the player is dead
      // adds no armour to the data either.
      if (armor == nullptr || player == nullptr) return;
      armor->AddArmorToPlayerData();
      armor->ApplyArmorTo(player, false);
      return;
    }
    case TwitchCheerAwardType::Clone:
      if (CloneManager* clones = CloneManager::Instance()) clones->CreateClone(false);
      return;
    case TwitchCheerAwardType::SkillPoint:
      if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->IncreaseSkillPoints();
      return;
    case TwitchCheerAwardType::Ally: {
      const EnemyFactory* factory = EnemyFactory::Instance();
      TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance();
      if (AllySpawns.empty() || factory == nullptr || spawner == nullptr) return;
      // The size serves as the upper bound, so this relies on Range leaving that bound out. The
      // list was found not empty above.
      const EnemyType kind =
          AllySpawns[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(AllySpawns.size())))];
      auto request = std::make_shared<TwitchSpawnRequestData>();
      request->UserName = cheerUserName;
      request->EnemyTemplate = factory->GetEnemyTemplate(kind);
      request->EmoteData = emoteData;
      request->IsAlliedWithPlayer = true;
      // The ally goes to SpawnEnemy with the present's position instead of through EnqueueEnemy,
      // and it does not count towards the round's cheer bots.
      spawner->SpawnEnemy(request, spawnPosition);
      return;
    }
    default: return;  // None and Bombs do nothing.
  }
}

// ---- the present

void TwitchCheerAwardPresentation::StartPresentation(std::shared_ptr<engine::Sprite> awardSprite,
                                                     TwitchCheerAwardType awardType, const std::string& dialogueID,
                                                     const TwitchSpawnRequestHandle& spawnRequest) {
  _timeElapsed = 0.0f;
  _awardSprite = std::move(awardSprite);
  _awardType = awardType;
  _dialogueID = dialogueID;
  _spawnRequest = spawnRequest;
  _currentSprite.reset();
  _isCycling = true;
  // Set before ScaleTo starts, so that the present grows from StartScale to full size.
  transform()->SetLocalScale(engine::Vector3(StartScale, StartScale, StartScale));
  if (TwitchCheeringManager* manager = TwitchCheeringManager::Instance())
    _spritesToCycle = manager->GetAllCheerRewardSprites();
  if (TweenMover* mover = GetComponent<TweenMover>()) {
    // The award hangs on this callback. Without a TweenMover the pictures would cycle until
    // TimeToLive runs out and nothing would be applied.
    mover->MoveTo(transform()->position() + MoveDistance, MoveHash,
                  TweenMover::Callback::Bind(this, &TwitchCheerAwardPresentation::onRiseEnded));
    mover->ScaleTo(engine::Vector3(1.0f, 1.0f, 1.0f), ScaleHash);
  }
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->CheerRewardSelection);
}

void TwitchCheerAwardPresentation::showSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  _currentSprite = sprite;
  if (engine::Image* image = SpriteRenderer.get()) image->SetSprite(sprite);
}

void TwitchCheerAwardPresentation::Update() {
  _timeElapsed += engine::Time::deltaTime();
  if (_isCycling && !_spritesToCycle.empty()) {
    // Rounded to the nearest picture, halves to the even one.
    const long step = std::lrint(_timeElapsed / WaitBetweenSprites);
    const long count = static_cast<long>(_spritesToCycle.size());
    // Wraps the step round the list: step 7 with five pictures shows index 2. The second addition
    // and remainder keep the index in range even for a negative step. Because steps are rounded,
    // the first picture shows for only half an interval, 0.125 of 0.25 seconds.
    showSprite(_spritesToCycle[static_cast<std::size_t>(((step % count) + count) % count)]);
  }
  if (_timeElapsed > TimeToLive) engine::Destroy(gameObject());
}

void TwitchCheerAwardPresentation::onRiseEnded() {
  // Cycling stops first, otherwise the next Update would replace the award's picture with another
  // one.
  _isCycling = false;
  showSprite(_awardSprite);
  if (!_dialogueID.empty())
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlayOneOffAudioClip(_dialogueID, 0.0f);
  if (TwitchCheeringManager* manager = TwitchCheeringManager::Instance()) {
    // A present without a request still applies its award, with an empty name and no emote.
    const std::string viewer = _spawnRequest != nullptr ? _spawnRequest->UserName : std::string();
    const std::optional<services::chat::ChatEmote> emote =
        _spawnRequest != nullptr ? _spawnRequest->EmoteData : std::nullopt;
    manager->ApplyCheerAward(_awardType, transform()->position(), viewer, emote);
  }
}

// ---- on the cheer bot

void AwardCheerPresentOnDeath::Start() {
  // The flag is set only when a Character was found, and it keeps a repeated Start from adding a
  // second listener, which would leave two presents for one death.
  if (_hasAddedListener) return;
  if (Character* robot = GetComponent<Character>()) {
    robot->AddDeathListener(Character::DeathListener::Bind(this, &AwardCheerPresentOnDeath::onDeath));
    _hasAddedListener = true;
  }
}

void AwardCheerPresentOnDeath::onDeath() {
  TwitchCheeringManager* manager = TwitchCheeringManager::Instance();
  if (manager == nullptr) return;
  // The present keeps its own handle to the request, so the viewer's name and emote outlast the
  // robot that carried them.
  const auto* reference = GetComponent<TwitchSpawnRequestReference>();
  manager->CreateCheerAwardPresentation(transform()->position(),
                                        reference != nullptr ? reference->Request : TwitchSpawnRequestHandle());
}
