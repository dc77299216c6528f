// The title road: the game starts as usual; once the title screen shows,
// Escape opens the settings, closing them gives the title back, and the
// Endless card of the single-player screen starts a run. Judged by the mode
// the game flow entered and by the settings record in the save container.

#include <cstdio>

#include "HeadlessScenario.h"
#include "app/common/GameRun.h"
#include "core/persistence/DataRepository.h"
#include "engine/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/GameFlowManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

// The steps run in the order listed, and Done and Failed are final.
enum class Step { WaitForTitle, SettingsOpen, WaitForTitleBack, Done, Failed };

// Both results live outside the driver, because the success check reads them without access to it.
bool gEndlessStarted = false;
// Stays at -1 until a settings record has been read, so a missing record cannot pass the check for
// 15.
int gSettingsVersion = -1;

// Walks the title road one step a frame; lives across the scene loads.
class TitleDriver : public engine::Behaviour {
 protected:
  void Update() override {
    GameUIRoot* root = GameUIRoot::Instance();
    // Until the interface root and its title screen exist, each frame returns here and the step
    // stays unchanged.
    if (root == nullptr || !root->TitleScreenUI) return;
    TitleScreenUI* title = root->TitleScreenUI.get();
    switch (_step) {
      case Step::WaitForTitle:
        if (!title->gameObject()->activeSelf()) return;
        root->CloseCurrentMenu(false, false);  // Escape at the title
        // Checked in the same frame as the call above, so the settings menu has to be active by
        // the time that call returns; there is no retry.
        if (!root->SettingsMenu || !root->SettingsMenu->gameObject()->activeSelf()) return fail("no settings");
        std::printf("title: Escape opened the settings\n");
        _step = Step::SettingsOpen;
        return;
      case Step::SettingsOpen:
        // Runs one Update after the settings opened, so opening and closing never share a frame.
        root->CloseCurrentMenu(true, false);
        _step = Step::WaitForTitleBack;
        return;
      case Step::WaitForTitleBack: {
        // Unlike the opening, the return of the title is polled: the step waits as many frames as
        // the buttons need.
        if (!title->RootButtonsContainerBG || !title->RootButtonsContainerBG->activeSelf()) return;
        std::printf("title: the settings closed and the root buttons came back\n");
        title->OnPlaySingleplayerButtonClicked();
        GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
        GameModeCardButton* endless = nullptr;
        // Empty entries are skipped, and without a break the last card with this name would win.
        for (const auto& card : single->Buttons())
          if (card && card->Data().NameOfMode == "Endless") endless = card.get();
        if (endless == nullptr) return fail("no Endless card");
        endless->OnPointerDown();
        const GameFlowManager* flow = GameFlowManager::Instance();
        // The mode is read straight after the press, so it has to change within OnPointerDown to
        // count. Without a flow manager the result is false.
        gEndlessStarted = flow != nullptr && flow->GetCurrentGameMode() == GameMode::Endless;
        std::printf("title: the Endless card %s\n", gEndlessStarted ? "started an endless run" : "started nothing");
        if (const DataRepository* repo = DataRepository::Instance()) {
          SettingsData settings;
          if (repo->saveDataContainer != nullptr && repo->saveDataContainer->GetSettingsData() != nullptr)
            gSettingsVersion = repo->saveDataContainer->GetSettingsData()->HasMigratedUpTo;
        }
        std::printf("title: the container holds SettingsData stamped %d\n", gSettingsVersion);
        // Done means the walk is over, not that it succeeded: with no run started it still ends
        // here, and the two results decide.
        _step = Step::Done;
        return;
      }
      case Step::Done:
      case Step::Failed: return;
    }
  }

 private:
  // Returns void so that Update can log, stop and leave in one return statement. Both callers come
  // before the results are written, so a failed walk keeps false and -1.
  void fail(const char* why) {
    engine::Debug::LogWarning("[TitleDemo] {}", why);
    _step = Step::Failed;
  }
  Step _step = Step::WaitForTitle;
};

const HeadlessScenarioRegistration kScenario({
    "title",
    "start the game, open the settings with Escape at the title, close them and start an endless run from the "
    "Endless card (6 seconds)",
    6.0,
    nullptr,
    [] {
      // Clears what an earlier run in the same process may have left.
      gEndlessStarted = false;
      gSettingsVersion = -1;
      engine::GameObject* driver = engine::GameObject::Create("TitleDriver");
      driver->AddComponent<TitleDriver>();
      // Marked before StartGame, so the driver is already kept when the game begins loading
      // scenes.
      engine::DontDestroyOnLoad(driver);
      vornak::app::StartGame();
    },
    [] { return gEndlessStarted && gSettingsVersion == 15; },
    nullptr,
    "the title did not open the settings on Escape, or the Endless card did not start an endless run with the "
    "settings record stamped 15 in the container",
});

}  // namespace
}  // namespace vornak::headless
