#pragma once
// The cover in front of the game from the moment a client starts looking for
// an online match until the mode's manager arrives. Every frame it follows
// the matchmaking manager: the progress line of its state ("Checking best
// region...", "Matchmaking!", "Connecting..."), the measured regions with
// their pings in green, yellow or red, and, on a connection error, the error
// text with the way back to the main menu (retry and troubleshooting only on
// desktop builds). The texts are rebuilt only when what they show changed.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "online/CustomRegion.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/RegionPing.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class MultiplayerConnectingScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> ConnectingLabel;
  engine::Ref<engine::GameObject> ConnectingSawblade;
  engine::Ref<engine::Text> RegionPingsLabel;
  engine::Color GreenRegion{0.30f, 0.85f, 0.35f, 1.0f};
  engine::Color YellowRegion{0.95f, 0.80f, 0.20f, 1.0f};
  engine::Color RedRegion{0.90f, 0.25f, 0.20f, 1.0f};
  engine::Color SoonGreenRegion{0.30f, 0.85f, 0.35f, 0.5f};
  engine::Color SoonYellowRegion{0.95f, 0.80f, 0.20f, 0.5f};
  engine::Color SoonRedRegion{0.90f, 0.25f, 0.20f, 0.5f};
  engine::Ref<engine::GameObject> ErrorMainMenuButton;
  engine::Ref<engine::GameObject> ErrorRetryButton;
  engine::Ref<engine::GameObject> TroubleshootingButton;
  engine::Ref<engine::Text> ErrorMessageLabel;
  engine::Ref<engine::GameObject> CrossNetworkPlayWarning_Enabled;
  engine::Ref<engine::GameObject> CrossNetworkPlayWarning_Disabled;

  // The screen under `parent`, its look from data/ui/connecting_screen.json; hidden.
  static MultiplayerConnectingScreen* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  // Marks the region a connection is being tried in (nothing in the client calls it).
  void SetRegionBeingTried(std::optional<CustomRegion> region, bool creatingGame);
  void MainMenuClicked();
  void OnRetryClicked();
  // The cancel or back input while this screen is open.
  void DisconnectAndExit();

  // The private last-bot-standing host's level upload, shown while connected
  // ("Uploading Level 2 / 3"); 0 levels: no upload.
  static void SetLevelUploadProgress(int level, int levels) {
    _uploadingLevel = level;
    _uploadingLevels = levels;
  }

  // The progress line of a state (empty for None and ConnectionError).
  static std::string ProgressText(MultiplayerConnectionState state);
  // The region list as the screen shows it.
  std::string RegionListText(const std::vector<RegionPing>& pings) const;
  // Colour as "RRGGBB".
  static std::string HexColor(const engine::Color& color);

 protected:
  void Update() override;

 private:
  void refresh(bool force);
  void setErrorWidgets(bool error);
  void checkCrossNetworkWarning();

  std::optional<CustomRegion> _regionBeingTried;
  bool _isCreatingGame = false;
  bool _wereErrorButtonsVisibile = false;
  // What the labels show now.
  std::optional<MultiplayerConnectionState> _shownState;
  std::vector<RegionPing> _shownPings;
  std::string _shownError;
  int _shownUpload = -1;
  static inline int _uploadingLevel = 0;
  static inline int _uploadingLevels = 0;
};
