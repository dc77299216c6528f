/*
 * Runs a chat vote on the current level's enemies, from the key press that opens the screen to the
 * button that closes it. Showing the screen builds one card per enemy entry from hidden templates
 * and starts listening to the chat; a message equal to a card's letter creates or reuses the
 * sender's name and assigns it to that card. A name and its card point at each other, so votes
 * move through AssignToDisplay, which updates both sides. Cards only mark their layout dirty on a
 * change and move the names in their next Update. Hiding the screen stops the listening before the
 * cards go.
 */
#include "streaming/TwitchEnemyVoteUI.h"

#include "ai/enemies/EnemyFactory.h"
#include "core/TimeManager.h"
#include "core/util/TweenMover.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "streaming/TwitchManager.h"
#include "streaming/chat/TwitchChatClient.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Walks a copy of the child list, because destroying a child at once can change the container's
// own list during the loop.
void DestroyChildren(engine::RectTransform* container) {
  if (container == nullptr) return;
  const std::vector<engine::Transform*> children = container->children();
  for (engine::Transform* child : children) engine::DestroyImmediate(child->gameObject());
}

// Passes null through, so callers can hand in the result of a reference whose object is gone.
engine::RectTransform* RectOf(engine::Behaviour* behaviour) {
  return behaviour != nullptr ? behaviour->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// ---- a voter's name

void TwitchUsernameDisplay::Populate(const std::string& userName, const std::string& userNameColor) {
  if (UsernameLabel) UsernameLabel->SetText("<color=" + userNameColor + ">" + userName + "</color>");
}

// Leaves the old card before joining the new one, so a name counts on one card at a time; null
// only leaves. Voting for the same card again moves the name to the end of its list: [A, B, C]
// becomes [B, C, A] when A repeats its vote.
void TwitchUsernameDisplay::AssignToDisplay(TwitchEnemyVoteDisplay* display) {
  if (TwitchEnemyVoteDisplay* current = _voteDisplay.get()) current->UnassignUsername(this);
  _voteDisplay = display;
  if (display != nullptr) display->AddUsername(this);
}

// ---- a card

void TwitchEnemyVoteDisplay::Populate(const std::string& voteLetter, EnemyType enemyType, int countInLevel) {
  _voteLetter = voteLetter;
  _countInLevel = countInLevel;
  _usernameDisplays.clear();
  if (VoteLetterLabel) VoteLetterLabel->SetText(voteLetter);
  const EnemyFactory* factory = EnemyFactory::Instance();
  const engine::Template* robot = factory != nullptr ? factory->GetEnemyTemplate(enemyType) : nullptr;
  // Without a template the card keeps its letter and can still receive votes; only the enemy name
  // is not filled in.
  if (robot == nullptr) {
    engine::Debug::LogError("TwitchEnemyVoteDisplay: no robot template for the enemy type {}",
                            static_cast<int>(enemyType));
  } else if (EnemyNameLabel) {
    EnemyNameLabel->SetText(robot->values().GetString("CharacterName"));
  }
  refreshPickedStats();
}

// The name becomes a child of the card because Update compares its anchored position with that of
// UsernameTargetPosition, and the two must share a parent for that to mean anything.
void TwitchEnemyVoteDisplay::AddUsername(TwitchUsernameDisplay* twitchUsernameDisplay) {
  if (twitchUsernameDisplay == nullptr) return;
  twitchUsernameDisplay->transform()->SetParent(transform(), true);
  _usernameDisplays.emplace_back(twitchUsernameDisplay);
  refreshPickedStats();
  _areUsernamePositionsDirty = true;
}

// Also drops entries whose name object no longer exists, so the vote count shrinks with them. The
// name itself is neither destroyed nor moved to another parent here.
void TwitchEnemyVoteDisplay::UnassignUsername(TwitchUsernameDisplay* twitchUsernameDisplay) {
  std::erase_if(_usernameDisplays, [&](const engine::Ref<TwitchUsernameDisplay>& name) {
    return name.get() == twitchUsernameDisplay || name.get() == nullptr;
  });
  refreshPickedStats();
  _areUsernamePositionsDirty = true;
}

// Votes over the number of this enemy in the level, e.g. "3/5". The second number is no limit:
// five robots can collect "8/5".
void TwitchEnemyVoteDisplay::refreshPickedStats() {
  if (PickedStatsLabel)
    PickedStatsLabel->SetText(std::to_string(_usernameDisplays.size()) + "/" + std::to_string(_countInLevel));
}

// Several votes arriving between two updates cost a single layout pass, since they all set the
// same flag.
void TwitchEnemyVoteDisplay::Update() {
  if (!_areUsernamePositionsDirty) return;
  _areUsernamePositionsDirty = false;
  const engine::RectTransform* anchor = UsernameTargetPosition.get();
  engine::Vector2 place = anchor != nullptr ? anchor->anchoredPosition() : engine::Vector2(0.0f, 0.0f);
  // The newest name sits at the anchor; each older one a spacing further on.
  for (auto it = _usernameDisplays.rbegin(); it != _usernameDisplays.rend(); ++it) {
    TwitchUsernameDisplay* name = it->get();
    engine::RectTransform* rect = RectOf(name);
    // Skipped before the spacing is added, so a vanished name leaves no gap in the column.
    if (rect == nullptr) continue;
    // Names already within the minimum distance (2 units by default) stay put, so no tween starts
    // for a move nobody would see.
    if ((rect->anchoredPosition() - place).magnitude() > MinDistanceToMoveUserrname) {
      TweenMover* mover = name->gameObject()->GetComponent<TweenMover>();
      if (mover == nullptr) mover = name->gameObject()->AddComponent<TweenMover>();
      mover->AnchoredPositionTo(place, UsernameMoveHash);
    }
    // With the default spacing of (0, -26) and the anchor at y = 0, the names [A, B, C] end at C:
    // 0, B: -26 and A: -52.
    place = place + UsernameSpacing;
  }
}

// ---- the screen

TwitchEnemyVoteUI* TwitchEnemyVoteUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchEnemyVoteUI", parent);
  UIFactory::Panel("Backdrop", root);
  UIFactory::Label("Title", root, "Vote for the enemies!");
  engine::RectTransform* cards = UIFactory::Rect("VoteDisplayContainer", root);
  engine::RectTransform* names = UIFactory::Rect("UsernameDisplaysContainer", root);
  engine::RectTransform* spawn = UIFactory::Rect("UsernameSpawnPosition", root);
  engine::Button* next = UIFactory::MakeButton("ContinueButton", root, "Continue");
  // The card template.
  engine::RectTransform* card = UIFactory::Panel("VoteDisplayTemplate", root)->rectTransform();
  engine::Image* portrait = UIFactory::Panel("EnemyPortrait", card);
  engine::Text* enemyName = UIFactory::Label("EnemyNameLabel", card);
  engine::Text* letter = UIFactory::Label("VoteLetterLabel", card);
  engine::Text* picked = UIFactory::Label("PickedStatsLabel", card);
  engine::RectTransform* target = UIFactory::Rect("UsernameTargetPosition", card);
  auto* display = card->gameObject()->AddComponent<TwitchEnemyVoteDisplay>();
  display->EnemyPortrait = portrait;
  display->EnemyNameLabel = enemyName;
  display->VoteLetterLabel = letter;
  display->PickedStatsLabel = picked;
  display->UsernameTargetPosition = target;
  display->UsernameMoveHash.EaseType = EaseType::easeOutQuad;
  display->UsernameMoveHash.TimeToTravel = 0.4f;
  // The template stays inactive and serves only as a source for copies, which is why Show
  // activates each copy itself.
  card->gameObject()->SetActive(false);
  // The voter-name template.
  engine::RectTransform* nameRect = UIFactory::Rect("UsernameTemplate", root);
  engine::Text* nameLabel = UIFactory::Label("UsernameLabel", nameRect);
  auto* username = nameRect->gameObject()->AddComponent<TwitchUsernameDisplay>();
  username->UsernameLabel = nameLabel;
  nameRect->gameObject()->SetActive(false);
  // Applied once the whole tree exists, templates included, so cards and names copied later start
  // from the finished look.
  UIFactory::ApplyLayout(*root, "twitch_enemy_vote");
  TwitchEnemyVoteUI* ui = UIFactory::Make<TwitchEnemyVoteUI>(root, [&](TwitchEnemyVoteUI& vote) {
    vote.VoteLetters = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    vote.VoteDisplayTemplate = display;
    vote.VoteDisplayContainer = cards;
    vote.UsernameDisplaysContainer = names;
    vote.UsernameTemplate = username;
    vote.UsernameSpawnPosition = spawn;
  });
  next->onClick.AddListener(engine::Delegate<void()>::Bind(ui, &TwitchEnemyVoteUI::OnContinueButtonClicked));
  // The key that opens it sits on the parent, which stays active while the screen is hidden.
  if (parent != nullptr) parent->gameObject()->AddComponent<TwitchEnemyVoteOpener>()->Vote = ui;
  return ui;
}

void TwitchEnemyVoteUI::Show() {
  gameObject()->SetActive(true);
  if (GameUIRoot* ui = GameUIRoot::Instance()) {
    ui->SetPlayerHUDVisible(false);
    ui->RefreshCursorEnabled();
  }
  // Must run before the new cards are made, as it empties their container. Names that have voted
  // sit under their cards and go with them; the second call clears those left in the names' own
  // container.
  DestroyChildren(VoteDisplayContainer.get());
  DestroyChildren(UsernameDisplaysContainer.get());
  _displays.clear();
  _usernameDisplays.clear();
  const LevelManager* levels = LevelManager::Instance();
  const LevelDescription* level = levels != nullptr ? levels->GetCurrentLevelDescription() : nullptr;
  TwitchEnemyVoteDisplay* cardTemplate = VoteDisplayTemplate.get();
  if (level != nullptr && cardTemplate != nullptr) {
    for (std::size_t i = 0; i < level->EnemyCounts.size(); ++i) {
      engine::GameObject* copy = engine::Instantiate(*cardTemplate->gameObject(), VoteDisplayContainer.get());
      copy->SetActive(true);
      auto* card = copy->GetComponent<TwitchEnemyVoteDisplay>();
      // Twelve letters are set up in Create, so a thirteenth entry (i = 12) gets an empty letter
      // instead of a read past the end.
      const std::string letter = i < VoteLetters.size() ? VoteLetters[i] : std::string();
      card->Populate(letter, level->EnemyCounts[i].EnemyType, level->EnemyCounts[i].Count);
      _displays.emplace_back(card);
    }
  }
  // Showing the screen again rebuilds the cards but must not add a second listener, or each
  // message would be handled twice. If there is no chat client yet, the flag stays false and the
  // next Show tries again.
  if (_hasAddedChatListener) return;
  if (TwitchChatClient* client = TwitchChatClient::Instance()) {
    _chatListenerId =
        client->Chat().AddChatMessageListener([this](const ChatMessage& message) { onTwitchChatMessage(message); });
    _hasAddedChatListener = true;
  }
}

// Can be called repeatedly: Hide and OnDestroy both use it, and the second call returns at once.
// The flag is cleared even when the client is already gone.
void TwitchEnemyVoteUI::removeChatListener() {
  if (!_hasAddedChatListener) return;
  if (TwitchChatClient* client = TwitchChatClient::Instance())
    client->Chat().RemoveChatMessageListener(_chatListenerId);
  _hasAddedChatListener = false;
  _chatListenerId = -1;
}

// The listener goes first, so no message can assign a name to a card that is being destroyed. The
// player HUD stays hidden here; the continue button is what brings it back.
void TwitchEnemyVoteUI::Hide() {
  removeChatListener();
  if (!_displays.empty()) {
    for (const engine::Ref<TwitchEnemyVoteDisplay>& card : _displays)
      if (TwitchEnemyVoteDisplay* live = card.get()) engine::Destroy(live->gameObject());
    _displays.clear();
  }
  _usernameDisplays.clear();
  gameObject()->SetActive(false);
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

// The chat listener captures this object's pointer, so it must be removed before the object goes
// away, even if Hide was never called.
void TwitchEnemyVoteUI::OnDestroy() { removeChatListener(); }

// The manager is told last, when the screen is hidden and votes are no longer taken.
void TwitchEnemyVoteUI::OnContinueButtonClicked() {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(true);
  Hide();
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->OnTwitchEnemyVotingFinished();
}

// The whole text must equal the letter, case included: "A" finds a card, while "a" or "A please"
// gives null.
TwitchEnemyVoteDisplay* TwitchEnemyVoteUI::GetDisplayWithVoteLetter(const std::string& voteLetter) const {
  for (const engine::Ref<TwitchEnemyVoteDisplay>& card : _displays)
    if (TwitchEnemyVoteDisplay* live = card.get(); live != nullptr && live->GetVoteLetter() == voteLetter) return live;
  return nullptr;
}

void TwitchEnemyVoteUI::onTwitchChatMessage(const ChatMessage& message) {
  TwitchEnemyVoteDisplay* card = GetDisplayWithVoteLetter(message.PlainText);
  const TwitchManager* twitch = TwitchManager::Instance();
  // With an override channel name set, a message that matches no letter votes for a random card,
  // so ordinary chatter there moves names as well.
  if (card == nullptr && twitch != nullptr && !twitch->OverrideChannelName.empty() && !_displays.empty())
    card = _displays[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_displays.size())))].get();
  if (card == nullptr) return;
  // Names are keyed by sender, so a viewer has one vote and a later letter moves the existing
  // name. A name whose object is gone reads as null and is created anew below.
  TwitchUsernameDisplay* name = nullptr;
  if (const auto found = _usernameDisplays.find(message.SenderName); found != _usernameDisplays.end())
    name = found->second.get();
  if (name == nullptr && UsernameTemplate) {
    engine::GameObject* copy = engine::Instantiate(*UsernameTemplate->gameObject(), UsernameDisplaysContainer.get());
    copy->SetActive(true);
    name = copy->GetComponent<TwitchUsernameDisplay>();
    if (UsernameSpawnPosition) copy->transform()->SetPosition(UsernameSpawnPosition->position());
    name->Populate(message.SenderName, message.NameColor);
    _usernameDisplays[message.SenderName] = name;
  }
  if (name != nullptr) name->AssignToDisplay(card);
}

// ---- the streamer's key

bool TwitchEnemyVoteOpener::CanOpenVote() {
  // No game flow means no vote, whereas a missing time manager counts as not paused.
  const GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr || flow->GetCurrentGameMode() != GameMode::Twitch || flow->HasRoundStarted()) return false;
  const TimeManager* time = TimeManager::Instance();
  return time == nullptr || !time->IsGamePaused();
}

void TwitchEnemyVoteOpener::Update() {
  TwitchEnemyVoteUI* vote = Vote.get();
  // An open screen ignores the key, because another Show would rebuild the cards and lose the
  // votes cast so far.
  if (vote == nullptr || vote->gameObject()->activeSelf() || !engine::Input::GetKeyDown(OpenVoteKey)) return;
  if (CanOpenVote()) vote->Show();
}
