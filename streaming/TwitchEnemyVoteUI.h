#pragma once
// A full-screen vote in which viewers each pick one of the level's enemy
// kinds: every enemy entry of the level gets a card with a vote letter, a
// viewer votes by writing that letter in the chat, and each voter's coloured
// name flies to the card it chose (and moves on when the vote changes). The
// continue button closes the screen and hands the camera back. The streamer
// opens it with a key (TwitchEnemyVoteOpener).

#include <map>
#include <string>
#include <vector>

#include "core/persistence/records/EnemyType.h"
#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/chat/ChatMessage.h"

class TwitchEnemyVoteDisplay;

// One voter's name.
class TwitchUsernameDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> UsernameLabel;

  void Populate(const std::string& userName, const std::string& userNameColor);
  void AssignToDisplay(TwitchEnemyVoteDisplay* display);
  TwitchEnemyVoteDisplay* GetVoteDisplay() const { return _voteDisplay.get(); }

 private:
  engine::Ref<TwitchEnemyVoteDisplay> _voteDisplay;
};

// One enemy kind's card.
class TwitchEnemyVoteDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> EnemyPortrait;
  engine::Ref<engine::Text> EnemyNameLabel;
  engine::Ref<engine::Text> VoteLetterLabel;
  engine::Ref<engine::Text> PickedStatsLabel;
  engine::Ref<engine::RectTransform> UsernameTargetPosition;
  engine::Vector2 UsernameSpacing{0.0f, -26.0f};
  float MinDistanceToMoveUserrname = 2.0f;
  TweenHash UsernameMoveHash;

  void Populate(const std::string& voteLetter, EnemyType enemyType, int countInLevel);
  void AddUsername(TwitchUsernameDisplay* twitchUsernameDisplay);
  void UnassignUsername(TwitchUsernameDisplay* twitchUsernameDisplay);
  const std::string& GetVoteLetter() const { return _voteLetter; }
  int GetNumVotes() const { return static_cast<int>(_usernameDisplays.size()); }
  void Update() override;

 private:
  void refreshPickedStats();
  std::string _voteLetter;
  int _countInLevel = 0;
  std::vector<engine::Ref<TwitchUsernameDisplay>> _usernameDisplays;
  bool _areUsernamePositionsDirty = false;
};

class TwitchEnemyVoteUI : public engine::Behaviour {
 public:
  std::vector<std::string> VoteLetters;
  engine::Ref<TwitchEnemyVoteDisplay> VoteDisplayTemplate;
  engine::Ref<engine::RectTransform> VoteDisplayContainer;
  engine::Ref<engine::RectTransform> UsernameDisplaysContainer;
  engine::Ref<TwitchUsernameDisplay> UsernameTemplate;
  engine::Ref<engine::RectTransform> UsernameSpawnPosition;

  // The screen (hidden), its look from data/ui/twitch_enemy_vote.json.
  static TwitchEnemyVoteUI* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnContinueButtonClicked();
  TwitchEnemyVoteDisplay* GetDisplayWithVoteLetter(const std::string& voteLetter) const;
  const std::vector<engine::Ref<TwitchEnemyVoteDisplay>>& GetDisplays() const { return _displays; }
  void OnDestroy() override;

 private:
  void onTwitchChatMessage(const services::chat::ChatMessage& message);
  void removeChatListener();

  std::vector<engine::Ref<TwitchEnemyVoteDisplay>> _displays;
  std::map<std::string, engine::Ref<TwitchUsernameDisplay>> _usernameDisplays;
  bool _hasAddedChatListener = false;
  int _chatListenerId = -1;
};

// The streamer's key for the audience's enemy vote: in a streamer game, Home
// shows the vote while the level's round has not begun (the player is still in
// the start area, the upgrade room or the lift) and the game is not paused.
// The vote's continue button closes it again.
class TwitchEnemyVoteOpener : public engine::Behaviour {
 public:
  static constexpr engine::KeyCode OpenVoteKey = engine::KeyCode::Home;
  engine::Ref<TwitchEnemyVoteUI> Vote;

  // Whether the key may show the vote now.
  static bool CanOpenVote();
  void Update() override;
};
