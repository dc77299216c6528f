/*
 * Turns emotes in chat messages into animated pictures and sounds. Initialize subscribes to chat
 * and requests a list of emote codes, which Update polls for and ReadEmoteList stores for the ID
 * lookups. A message's first emote goes to StartEmoteForUser, which shows it on the sender's name
 * tags if any are registered, or else on a pooled sprite at an audience seat. Both ways put a
 * placeholder in first and let ChatEmoteCache deliver the picture by callback. The name tag
 * methods keep the table of users and tags that decides between them.
 */
#include "streaming/TwitchAudienceEmoteManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "arena/lift/AudienceManager.h"
#include "arena/lift/ChatEmoteCache.h"
#include "core/DelegateScheduler.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "robots/Character.h"
#include "story/speech/SpeechAudioManager.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/chat/ChatCommands.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/chat/TwitchChatClient.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/EnemyNameTag.h"

// ---- the emote sprite

void TwitchAudienceEmoteSprite::OnSpriteLoaded(const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* image = GetComponent<engine::Image>()) image->SetSprite(sprite);
}

void TwitchAudienceEmoteSprite::setScale(float scale) {
  transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
}

// Resets the whole state, since a pooled sprite may have been animated before. The wobble clock
// starts together with the growth: when growing takes longer than WobbleTime, the first wobble
// frame flips the direction and sets out from TargetScale.
void TwitchAudienceEmoteSprite::StartAnimating() {
  setScale(StartScale);
  _startScaleTime = engine::Time::time();
  _startWobbleTime = _startScaleTime;
  _isWobblingToFirst = true;
  _isAnimating = true;
}

void TwitchAudienceEmoteSprite::Update() {
  if (!_isAnimating) return;
  const float now = engine::Time::time();
  if (MovePosition) transform()->SetPosition(transform()->position() + Speed * engine::Time::deltaTime());
  if (now < _startScaleTime + TimeToScaleUp) {
    // A growth of (target - start) per second, whatever the growth time.
    setScale(StartScale + (now - _startScaleTime) * (TargetScale - StartScale));
    return;
  }
  // The swap restarts the clock before progress is worked out, which keeps progress within 0 to 1.
  // Between scales of 1.0 and 1.15, halfway is 1.075.
  if (now > _startWobbleTime + WobbleTime) {
    _isWobblingToFirst = !_isWobblingToFirst;
    _startWobbleTime = now;
  }
  const float from = _isWobblingToFirst ? TargetScale2 : TargetScale;
  const float to = _isWobblingToFirst ? TargetScale : TargetScale2;
  const float progress = WobbleTime > 0.0f ? (now - _startWobbleTime) / WobbleTime : 1.0f;
  setScale(from + (to - from) * progress);
}

// ---- the manager

engine::Template TwitchAudienceEmoteManager::MakeTemplate() {
  return engine::Template("TwitchAudienceEmoteManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* emotes = root.AddComponent<TwitchAudienceEmoteManager>();
    emotes->EmoteSpawnOffset = v.GetVector3("EmoteSpawnOffset", emotes->EmoteSpawnOffset);
    emotes->MinSecondsBetweenEmotes = v.GetFloat("MinSecondsBetweenEmotes", emotes->MinSecondsBetweenEmotes);
    emotes->ForwardOffset = v.GetFloat("ForwardOffset", emotes->ForwardOffset);
    emotes->EmoteTimeToLive = v.GetFloat("EmoteTimeToLive", emotes->EmoteTimeToLive);
    // Read here and captured by value, because the sprite template's builder runs later, when the
    // pool needs a sprite, and must not depend on these values still being there.
    const float start = v.GetFloat("SpriteStartScale", 0.2f);
    const float target = v.GetFloat("SpriteTargetScale", 1.0f);
    const float target2 = v.GetFloat("SpriteTargetScale2", 1.15f);
    emotes->AudienceEmoteSpritePool.Template =
        engine::Template("TwitchAudienceEmoteSprite",
                         [start, target, target2](engine::GameObject& sprite, const engine::TemplateValues&) {
                           sprite.AddComponent<engine::RectTransform>();
                           sprite.AddComponent<engine::Image>();
                           auto* animation = sprite.AddComponent<TwitchAudienceEmoteSprite>();
                           animation->StartScale = start;
                           animation->TargetScale = target;
                           animation->TargetScale2 = target2;
                           animation->MovePosition = true;
                         });
    emotes->AudienceEmoteSpritePool.AddPoolReference = true;
  });
}

void TwitchAudienceEmoteManager::Initialize() {
  TwitchChatClient* client = TwitchChatClient::Instance();
  // Without a chat client the flag stays unset, so a later call can still subscribe; after that,
  // further calls add no second listener or request.
  if (_hasAddedChatListener || client == nullptr) return;
  _hasAddedChatListener = true;
  client->Chat().AddChatMessageListener([this](const ChatMessage& message) { onTwitchChatMessage(message); });
  _enemyNameTagDictionary.emplace();
  const std::string& host = StreamingSettings::Get().EmoteListHost;
  // No host means no emote list, but chat emotes still show, because they carry their own IDs in
  // the message.
  if (host.empty()) return;
  services::HttpRequest request;
  request.url = host + EmoteListPath;
  request.timeoutSeconds = 10;
  request.maxBodyBytes = MaxEmoteListBytes;
  _emoteListRequest = services::HttpClient::Default().Send(std::move(request));
}

void TwitchAudienceEmoteManager::Update() {
  if (_emoteListRequest == nullptr || !_emoteListRequest->done()) return;
  // Emptying the member ends the polling, so a response is handled once whether it succeeded or
  // not.
  const std::shared_ptr<services::HttpResponse> response = std::move(_emoteListRequest);
  _emoteListRequest.reset();
  if (!response->succeeded()) {
    engine::Debug::LogWarning("TwitchAudienceEmoteManager: the emote list did not arrive ({})",
                              response->error.empty() ? std::to_string(response->status) : response->error);
    return;
  }
  if (!ReadEmoteList(response->body))
    engine::Debug::LogWarning("TwitchAudienceEmoteManager: the emote list is not a list of emotes");
}

bool TwitchAudienceEmoteManager::ReadEmoteList(const std::string& body) {
  // The false turns off exceptions: malformed text parses to a discarded value, which is not an
  // object and so is refused below.
  const nlohmann::json list = nlohmann::json::parse(body, nullptr, false);
  if (!list.is_object()) return false;
  std::map<std::string, int> codes;
  // An entry "Wave" with id 7 is stored as wave with 7. Entries without an integer id are skipped,
  // and names that differ only in case share one entry, the last read winning.
  for (const auto& [name, entry] : list.items()) {
    if (!entry.is_object()) continue;
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_number_integer()) continue;
    codes[LowerCased(name)] = id->get<int>();
  }
  // Replaced only after the whole list is read, so a refused body leaves the former codes in
  // force.
  _emoteNamesToIDDictionary = std::move(codes);
  return true;
}

bool TwitchAudienceEmoteManager::HasEmoteID(const std::string& emoteCode) const {
  return _emoteNamesToIDDictionary.has_value() && _emoteNamesToIDDictionary->contains(LowerCased(emoteCode));
}

// The result -1 stands both for an unknown code and for a list that hasn't been read yet.
int TwitchAudienceEmoteManager::GetEmoteID(const std::string& emoteCode) const {
  if (!_emoteNamesToIDDictionary.has_value()) return -1;
  const auto found = _emoteNamesToIDDictionary->find(LowerCased(emoteCode));
  return found != _emoteNamesToIDDictionary->end() ? found->second : -1;
}

void TwitchAudienceEmoteManager::onTwitchChatMessage(const ChatMessage& message) {
  if (message.Emotes.empty()) return;
  // Spawn commands get no emote reaction. Only the start is compared, in lower case, so !Spawn and
  // !spawning are both left out.
  if (StartsWith(LowerCased(message.PlainText), "!spawn")) return;
  const services::chat::ChatEmote& emote = message.Emotes.front();
  if (TwitchEnemySpawnManager* spawner = TwitchEnemySpawnManager::Instance())
    spawner->TrySetEmoteForLaterSpawn(message.SenderName, emote);
  StartEmoteForUser(emote, message.SenderName);
}

void TwitchAudienceEmoteManager::StartEmoteForUser(const services::chat::ChatEmote& emote,
                                                   const std::string& userName) {
  const std::string emoteId = std::to_string(emote.Id);
  engine::Transform* place = nullptr;
  // Points into the table itself, so nothing called in the loop may add or remove tags of this
  // user.
  const std::vector<EnemyNameTag*>* tags = TagsOf(userName);
  if (tags != nullptr && !tags->empty()) {
    for (EnemyNameTag* tag : *tags) {
      engine::Image* image = tag->EmoteSprite.get();
      TwitchAudienceEmoteSprite* animation =
          image != nullptr ? image->gameObject()->GetComponent<TwitchAudienceEmoteSprite>() : nullptr;
      // The placeholder until the cache hands the picture over (at once when it holds it).
      tag->ActivateEmoteSprite(ChatEmoteCache::Get().GetPlaceholderSprite());
      ChatEmoteCache::Get().GetEmoteSprite(
          emoteId, ChatEmoteSize::Standard,
          ChatEmoteCache::SpriteCallback::Bind(
              tag, [tag](const std::shared_ptr<engine::Sprite>& sprite) { tag->ActivateEmoteSprite(sprite); }));
      if (animation != nullptr) animation->StartAnimating();
    }
    // With several robots the last registered tag gives the place of the sound; if it has no
    // character, the manager's own transform is used below.
    if (Character* robot = tags->back()->GetCharacter()) place = robot->transform();
  } else {
    engine::Transform* made = AudienceEmoteSpritePool.InstantiateNewObject();
    if (made == nullptr) return;
    auto* sprite = made->gameObject()->GetComponent<TwitchAudienceEmoteSprite>();
    if (sprite != nullptr) {
      sprite->OnSpriteLoaded(ChatEmoteCache::Get().GetPlaceholderSprite());
      ChatEmoteCache::Get().GetEmoteSprite(
          emoteId, ChatEmoteSize::Standard,
          ChatEmoteCache::SpriteCallback::Bind(
              sprite, [sprite](const std::shared_ptr<engine::Sprite>& picture) { sprite->OnSpriteLoaded(picture); }));
    }
    // The sprite is set ForwardOffset along the seat's local -x axis, then shifted by
    // EmoteSpawnOffset, and looks back along +x. Without an audience the identity stands in: a
    // ForwardOffset of 2 gives (-2, 0, 0) plus EmoteSpawnOffset.
    engine::Matrix4x4 seat = engine::Matrix4x4::identity();
    if (const AudienceManager* crowd = AudienceManager::Instance()) seat = crowd->GetRandomAudienceMatrix();
    const engine::Vector3 away = seat.MultiplyVector(engine::Vector3(-1.0f, 0.0f, 0.0f));
    made->SetPosition(seat.GetPosition() + away * ForwardOffset + EmoteSpawnOffset);
    if (away.sqrMagnitude() > 0.0f) made->SetRotation(engine::Quaternion::LookRotation(away * -1.0f));
    if (sprite != nullptr) sprite->StartAnimating();
    PooledTemplate* pool = &AudienceEmoteSpritePool;
    engine::GameObject* object = made->gameObject();
    // Gives the sprite back to the pool after its lifetime. This comes before the sound check,
    // whose early return would otherwise leave the sprite out.
    if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
      scheduler->Schedule(engine::Delegate<void()>::Bind(object, [pool, object] { pool->DestroyObject(object); }),
                          EmoteTimeToLive);
    }
    // Limits only the sound; the picture is already up. With a minimum of 3 seconds and the last
    // sound at 100, an emote at 103 stays silent and one at 103.5 passes. Emotes on name tags skip
    // this test but still update the time, so they can silence the audience's next one.
    if (engine::Time::realtimeSinceStartup() - _lastEmoteTime <= MinSecondsBetweenEmotes) return;
    place = made;
  }
  const SettingsManager* settings = SettingsManager::Instance();
  if (settings != nullptr && settings->AreEmotesMuted()) return;
  _lastEmoteTime = engine::Time::realtimeSinceStartup();
  playAudioForEmote(emote, place != nullptr ? place : transform());
}

void TwitchAudienceEmoteManager::playAudioForEmote(const services::chat::ChatEmote& emote, engine::Transform* place) {
  ++_numEmoteSoundsPlayed;
  // A speech clip for the emote itself comes first: code Wave looks for TwitchEmote-wave.
  // Otherwise the shared activation sound plays. The place must not be null, which the caller
  // ensures by falling back to its own transform.
  const std::string speech = "TwitchEmote-" + LowerCased(emote.Code);
  SpeechAudioManager* speeches = SpeechAudioManager::Instance();
  if (speeches != nullptr && speeches->HasSpeechWithNameVariant(speech)) {
    speeches->PlayClipAtTransform(speech, place, 0.0f, 3.0f);
    return;
  }
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&library->TwitchEmoteActivationSound, place->position());
}

// ---- name tags of viewers' robots

void TwitchAudienceEmoteManager::OnEnemyNameTagCreated(const std::string& userName, EnemyNameTag* tag) {
  if (!_enemyNameTagDictionary.has_value()) return;
  std::vector<EnemyNameTag*>& tags = (*_enemyNameTagDictionary)[userName];
  // A tag reported twice is kept once, or one emote would start its animation twice. The table
  // holds bare pointers, so OnEnemyNameTagDestroyed has to be called before a tag goes away.
  if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
}

void TwitchAudienceEmoteManager::OnEnemyNameTagDestroyed(const std::string& userName, EnemyNameTag* tag) {
  if (!_enemyNameTagDictionary.has_value()) return;
  const auto found = _enemyNameTagDictionary->find(userName);
  if (found == _enemyNameTagDictionary->end()) return;
  std::erase(found->second, tag);
  // Dropping the empty entry keeps the table from growing with users whose tags are gone.
  if (found->second.empty()) _enemyNameTagDictionary->erase(found);
}

// Null means that no tag is registered. Any other result points into the table and holds only
// while the user's entry stays there, so use it at once and don't store it.
const std::vector<EnemyNameTag*>* TwitchAudienceEmoteManager::TagsOf(const std::string& userName) const {
  if (!_enemyNameTagDictionary.has_value()) return nullptr;
  const auto found = _enemyNameTagDictionary->find(userName);
  return found == _enemyNameTagDictionary->end() ? nullptr : &found->second;
}
