/*
 * Shows one player's row in a match: name, ping, kills, a spectated mark, and grey texts once the
 * player is out. The row keeps the player's id and looks the record up again whenever it needs
 * data, so a record that disappears or is detached leaves no dangling pointer behind. Create
 * builds the widgets, Initialize binds the id, and later RefreshVisuals calls bring the texts up
 * to date. Movement goes through one shared glide routine, which a snap or a new tween stops
 * first.
 */
#include "online/MultiplayerPlayerInfoLabel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "flow/GameModeManager.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "ui/widgets/UIColorSwapper.h"
#include "ui/widgets/UIFactory.h"

MultiplayerPlayerInfoLabel* MultiplayerPlayerInfoLabel::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Rect("MultiplayerPlayerInfoLabel", parent);
  engine::Text* name = UIFactory::Label("PlayerNameLabel", rect);
  engine::Text* ping = UIFactory::Label("PingLabel", rect);
  engine::Text* kills = UIFactory::Label("KillsLabel", rect);
  engine::Image* indicator = UIFactory::Panel("SpectatingIndicator", rect);
  name->SetSupportRichText(false);  // a player's name shows as typed
  UIFactory::ApplyLayout(*rect, "player_info_label");
  indicator->gameObject()->SetActive(false);
  // A player out of the match greys out, his texts keeping their own alpha.
  std::vector<engine::Ref<UIColorSwapper>> swappers;
  for (engine::Text* text : {name, kills}) {
    auto* swapper = text->gameObject()->AddComponent<UIColorSwapper>();
    const engine::Color inMatch = text->color();
    // Index 0 is the in-match colour and index 1 the grey one; RefreshVisuals picks by these
    // positions, so their order must stay. The first is read after ApplyLayout, as the text then
    // stands.
    swapper->ColorVariants = {inMatch, engine::Color(0.5f, 0.5f, 0.5f, inMatch.a)};
    swapper->TextToColor = text;
    swappers.emplace_back(swapper);
  }
  return UIFactory::Make<MultiplayerPlayerInfoLabel>(rect, [&](MultiplayerPlayerInfoLabel& label) {
    label.PlayerNameLabel = name;
    label.PingLabel = ping;
    label.KillsLabel = kills;
    label.SpectatingIndicator = indicator->gameObject();
    label.ColorSwappers = std::move(swappers);
  });
}

engine::RectTransform* MultiplayerPlayerInfoLabel::rectTransform() const {
  return dynamic_cast<engine::RectTransform*>(transform());
}

// Null when the id has no record or its record is detached, so callers must test the result.
const IPlayerInfoState* MultiplayerPlayerInfoLabel::record() const {
  const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(_playFabID);
  return record != nullptr && !MultiplayerPlayerInfoManager::IsDetached(*record) ? record : nullptr;
}

void MultiplayerPlayerInfoLabel::Initialize(const IPlayerInfoState& playerState) {
  _playFabID = playerState.PlayFabID();
  RefreshVisuals(true);
}

// Empty once the record is gone, although the label still holds the id.
std::string MultiplayerPlayerInfoLabel::GetPlayFabID() const {
  return record() != nullptr ? _playFabID : std::string();
}

int MultiplayerPlayerInfoLabel::GetKills() const {
  const IPlayerInfoState* player = record();
  return player != nullptr ? player->Kills() : 0;
}

// Without a record it returns early and the row keeps what it last showed.
void MultiplayerPlayerInfoLabel::RefreshVisuals(bool isInitialRefresh) {
  const IPlayerInfoState* player = record();
  if (player == nullptr) return;
  if (PlayerNameLabel) {
    PlayerNameLabel->SetText("");
    const engine::Ref<MultiplayerPlayerInfoLabel> self(this);
    MultiplayerPlayerInfoManager::TryGetDisplayName(_playFabID, [self](const std::string* name) {
      // The answer may find the label destroyed, hence the tests of both the label and its text.
      if (self && self->PlayerNameLabel) self->PlayerNameLabel->SetText(name != nullptr ? *name : std::string());
    });
  }
  if (PingLabel) PingLabel->SetText(std::to_string(player->Ping()));
  _isPlayerStillInMatch = MultiplayerMatchManager::IsPlayerStillInMatch(*player);
  const MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance();
  // Two empty ids would compare equal, so an empty spectated id is ruled out first.
  const bool spectated = spectate != nullptr && !spectate->GetCurrentlySpectatedPlayFabID().empty() &&
                         spectate->GetCurrentlySpectatedPlayFabID() == _playFabID;
  if (SpectatingIndicator) SpectatingIndicator->SetActive(spectated);
  for (const engine::Ref<UIColorSwapper>& swapper : ColorSwappers)
    if (swapper) swapper->SetColorIndex(_isPlayerStillInMatch ? 0 : 1);
  const int kills = player->Kills();
  if (KillsLabel) {
    KillsLabel->gameObject()->SetActive(!GameModeManager::IsCoop());
    KillsLabel->SetText(std::to_string(kills));
    // Any change of the count pops, except on the first refresh. An inactive row only stores it:
    // going from 2 to 3 while hidden causes no pop when the row is next refreshed at 3.
    if (!isInitialRefresh && kills != _lastKillCountDisplayed && gameObject()->activeInHierarchy())
      StartRoutine(popKills());
  }
  _lastKillCountDisplayed = kills;
}

engine::Routine MultiplayerPlayerInfoLabel::popKills() {
  engine::Transform* text = KillsLabel ? KillsLabel->transform() : nullptr;
  if (text == nullptr) co_return;
  // The scale is set outright, not multiplied, so repeated pops don't add up.
  text->SetLocalScale(engine::Vector3::one() * KillCounterBigScale);
  co_await engine::Wait::Seconds(KillFlashSeconds);
  // Tested again because the label may have gone during the wait.
  if (KillsLabel) KillsLabel->transform()->SetLocalScale(engine::Vector3::one());
}

void MultiplayerPlayerInfoLabel::SnapToTargetPosition(const engine::Vector2& position) {
  // A glide left running would overwrite the snapped position on its next frame.
  if (_glide) StopRoutine(_glide);
  _glide = {};
  if (engine::RectTransform* rect = rectTransform()) rect->SetAnchoredPosition(position);
}

void MultiplayerPlayerInfoLabel::TweenToTargetPosition(const engine::Vector2& position) {
  if (_glide) StopRoutine(_glide);
  // An inactive row can't play the glide, so it goes straight to the target.
  if (!gameObject()->activeInHierarchy()) {
    SnapToTargetPosition(position);
    return;
  }
  _glide = StartRoutine(glideTo(position));
}

engine::Routine MultiplayerPlayerInfoLabel::glideTo(engine::Vector2 position) {
  engine::RectTransform* rect = rectTransform();
  if (rect == nullptr) co_return;
  // Starting from the current position lets a redirected glide carry on without a jump.
  const engine::Vector2 from = rect->anchoredPosition();
  constexpr float kGlideSeconds = 0.25f;
  // Unscaled time keeps the row moving while the game is paused. The 1/120 s minimum step ends the
  // loop after about 30 frames even if the clock reports no progress.
  for (float t = 0.0f; t < kGlideSeconds; t += std::max(engine::Time::unscaledDeltaTime(), 1.0f / 120.0f)) {
    rect->SetAnchoredPosition(engine::Vector2::Lerp(from, position, t / kGlideSeconds));
    co_await engine::Wait::NextFrame();
  }
  // The loop stops before the fraction reaches 1, so this last step lands exactly on the target.
  rect->SetAnchoredPosition(position);
}

float MultiplayerPlayerInfoLabel::GetKillFeedXOffset() const {
  if (!PlayerNameLabel) return 0.0f;
  const auto* name = dynamic_cast<const engine::RectTransform*>(PlayerNameLabel->transform());
  // Measured now: the canvas measures a changed name only at its next layout pass.
  PlayerNameLabel->CalculateLayoutInputHorizontal();
  // With the name at x = -20 and 80 wide, the offset is -100.
  return (name != nullptr ? name->anchoredPosition().x : 0.0f) - PlayerNameLabel->preferredWidth();
}

// A negative result puts label1 first: players in the match come before those out, then more
// kills, then the name. Someone in the match with 0 kills thus precedes someone out with 5.
int MultiplayerPlayerInfoLabel::CompareByAliveKillsAndName(const MultiplayerPlayerInfoLabel& label1,
                                                           const MultiplayerPlayerInfoLabel& label2) {
  if (label1.IsPlayerInMatch() != label2.IsPlayerInMatch()) return label1.IsPlayerInMatch() ? -1 : 1;
  if (label1.GetKills() != label2.GetKills()) return label1.GetKills() > label2.GetKills() ? -1 : 1;
  const std::string name1 = label1.PlayerNameLabel ? label1.PlayerNameLabel->text() : std::string();
  const std::string name2 = label2.PlayerNameLabel ? label2.PlayerNameLabel->text() : std::string();
  // Compares the displayed texts by character code, so "Zed" precedes "adam" and a name not yet
  // filled in comes first.
  return name1 < name2 ? -1 : (name2 < name1 ? 1 : 0);
}
