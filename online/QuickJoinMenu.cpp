/*
 * Builds the panel and switches it between two looks, the join button or the spinner, with a text
 * line beside them. A click hands a random quick-match request to the matchmaking manager. A
 * search through the queues is tracked by isSearchingMatchmaking20: while it is set, Update keeps
 * the line in step with the mode under search, and OnQuickSearchFailed or OnDisable clears it.
 * Enabling the panel puts it back to its first look.
 */
#include "online/QuickJoinMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

QuickJoinMenu* QuickJoinMenu::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("QuickJoinMenu", parent);
  engine::Button* join = UIFactory::MakeButton("JoinButton", root);
  engine::Image* spinner = UIFactory::Panel("Spinner", root);
  engine::Text* results = UIFactory::Label("ResultsLabel", root);
  UIFactory::ApplyLayout(*root, "quick_join");
  QuickJoinMenu* menu = UIFactory::Make<QuickJoinMenu>(root, [&](QuickJoinMenu& m) {
    m.JoinButton = join->gameObject();
    m.Spinner = spinner->gameObject();
    m.ResultsLabel = results;
    m.AcceptableGameModes = {GameMode::MultiplayerDuel, GameMode::BattleRoyale, GameMode::EndlessCoop};
  });
  // Bound after Make, since the delegate needs the menu as its target.
  join->onClick.AddListener(engine::Delegate<void()>::Bind(menu, &QuickJoinMenu::OnJoinButtonClicked));
  return menu;
}

void QuickJoinMenu::OnEnable() {
  if (Spinner) Spinner->SetActive(false);
  if (JoinButton) JoinButton->SetActive(true);
  if (ResultsLabel) ResultsLabel->SetText(LocalizationManager::GetTranslatedString("Find players quickly!"));
}

void QuickJoinMenu::OnJoinButtonClicked() {
  if (JoinButton) JoinButton->SetActive(false);
  if (Spinner) Spinner->SetActive(true);
  GameRequest request;
  request.GameType = GameRequestType::RandomAnyQuickMatch;
  // isSearchingMatchmaking20 stays as it is, so Update does not take over the line for this kind
  // of request.
  MultiplayerMatchmakingManager::FindAndJoinMatch(request);
}

namespace {

// The mode's name as its card in the mode selection shows it.
std::string ModeDisplayName(GameMode mode) {
  switch (mode) {
    case GameMode::MultiplayerDuel: return LocalizationManager::GetTranslatedString("Duel");
    case GameMode::BattleRoyale: return LocalizationManager::GetTranslatedString("Last bot standing");
    case GameMode::EndlessCoop: return LocalizationManager::GetTranslatedString("Co-op");
    case GameMode::CoopChallenge: return LocalizationManager::GetTranslatedString("Co-op challenges");
    // Other modes use their GameModeName as the translation key.
    default: return LocalizationManager::GetTranslatedString(GameModeName(mode));
  }
}

// PlayFab's code for a request that never reached the backend.
constexpr int kConnectionError = 2;

}  // namespace

std::string QuickJoinMenu::SearchingText(GameMode mode) {
  switch (mode) {
    case GameMode::None: return "";
    case GameMode::BattleRoyale: return LocalizationManager::GetTranslatedString("SearchingLastBot");
    case GameMode::EndlessCoop: return LocalizationManager::GetTranslatedString("SearchingCoopEndless");
    case GameMode::CoopChallenge: return LocalizationManager::GetTranslatedString("SearchingCoopChallenges");
    // Modes without a sentence of their own get two translated parts joined by a space: for the
    // duel those of "Checking:" and "Duel".
    default: return LocalizationManager::GetTranslatedString("Checking:") + " " + ModeDisplayName(mode);
  }
}

std::string QuickJoinMenu::SearchFailedText(const services::PlayFabError* error) {
  if (error == nullptr) return LocalizationManager::GetTranslatedString("noOpenGames");
  if (error->Is(services::PlayFabErrorCode::ServiceUnavailable))
    return LocalizationManager::GetTranslatedString("connectionErrorNoConnection");
  // The message tells two cases of this code apart: exactly "PingError" gets the text about
  // pinging regions, anything else the no-connection one.
  if (error->Error == kConnectionError)
    return LocalizationManager::GetTranslatedString(error->ErrorMessage == "PingError" ? "errorPingRegions"
                                                                                       : "connectionErrorNoConnection");
  return LocalizationManager::GetTranslatedString("Error") + " " + error->ErrorName;
}

void QuickJoinMenu::OnQuickSearchFailed(const services::PlayFabError* error) {
  // Without this the next Update could write the search line over the failure text.
  isSearchingMatchmaking20 = false;
  _showsSearch = false;
  if (ResultsLabel) ResultsLabel->SetText(SearchFailedText(error));
  if (JoinButton) JoinButton->SetActive(true);
  if (Spinner) Spinner->SetActive(false);
}

void QuickJoinMenu::Update() {
  if (!isSearchingMatchmaking20) {
    // Forgets the last search, so that a new one writes its line even if it starts with the same
    // mode.
    _showsSearch = false;
    return;
  }
  const GameMode mode = MultiplayerMatchmakingManager::matchmaking20Quick.CurrentGameMode;
  // The text is translated and set only when the mode changes, not on every frame.
  if (_showsSearch && mode == _shownSearchMode) return;
  _showsSearch = true;
  _shownSearchMode = mode;
  if (ResultsLabel) ResultsLabel->SetText(SearchingText(mode));
}

void QuickJoinMenu::OnDisable() {
  _showsSearch = false;
  if (!isSearchingMatchmaking20) return;
  MultiplayerMatchmakingManager::matchmaking20Quick.StopSearching(false);
  // Cleared with the stop, so a panel enabled again does not go on following the ended search.
  isSearchingMatchmaking20 = false;
}
