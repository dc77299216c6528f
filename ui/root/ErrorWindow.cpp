/*
 * Builds the error window and fills it when an error is reported. Show keeps the raw message, then
 * writes it and a freshly built context line into the labels. The platform decides two things
 * separately: whether the trace panel is visible, and whether the exit button quits or goes back
 * to the main menu.
 */
#include "ui/root/ErrorWindow.h"

#include "arena/ArenaLiftManager.h"
#include "core/GameVersionManager.h"
#include "core/SceneTransitionManager.h"
#include "core/VersionNumberManager.h"
#include "engine/Application.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "ui/widgets/UIFactory.h"

ErrorWindow* ErrorWindow::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ErrorWindow", parent);
  engine::RectTransform* frame = UIFactory::Panel("Frame", root)->rectTransform();
  UIFactory::Label("Title", frame);
  engine::Text* context = UIFactory::Label("ContextInfo", frame);
  engine::RectTransform* traceWindow = UIFactory::Panel("StackTraceWindow", frame)->rectTransform();
  engine::Text* trace = UIFactory::Label("StackTrace", traceWindow);
  engine::Button* exit = UIFactory::MakeButton("ExitButton", frame);
  UIFactory::ApplyLayout(*root, "error_window");
  ErrorWindow* window = UIFactory::Make<ErrorWindow>(root, [&](ErrorWindow& w) {
    w.stackTraceLabel = trace;
    w.contextInfoLabel = context;
    w.stackTraceWindow = traceWindow->gameObject();
  });
  // Bound after Make because the delegate needs the finished window as its target.
  exit->onClick.AddListener(engine::Delegate<void()>::Bind(window, &ErrorWindow::OnExitClicked));
  return window;
}

// Each of the first three parts brings its own separator, so the line ends in " | " when there is
// no GameFlowManager. With none of the managers present the result is empty.
std::string ErrorWindow::BuildContextInfo() {
  std::string info;
  if (VersionNumberManager* version = VersionNumberManager::Instance()) info += version->GetVersionString() + " | ";
  if (const LevelManager* levels = LevelManager::Instance()) info += levels->GetLastSpawnedLevelID() + " | ";
  if (const ArenaLiftManager* lift = ArenaLiftManager::Instance()) {
    info += std::string(ArenaLiftPositionName(lift->GetLiftTarget())) + " | ";
  }
  if (const GameFlowManager* flow = GameFlowManager::Instance()) {
    info += std::string(GameModeName(flow->GetCurrentGameMode()));
  }
  return info;
}

void ErrorWindow::Show(const std::string& errorMessage) {
  _message = errorMessage;
  gameObject()->SetActive(true);
  // Console release builds keep the trace to themselves.
  const bool showTrace = GameVersionManager::IsEngineEditor() || !GameVersionManager::IsConsoleBuild();
  if (stackTraceWindow) stackTraceWindow->SetActive(showTrace);
  // The label is filled even when its panel is hidden, and message() returns the text on every
  // platform.
  if (stackTraceLabel) stackTraceLabel->SetText(errorMessage);
  if (contextInfoLabel) contextInfoLabel->SetText(BuildContextInfo());
}

// This check includes mobile, unlike the one for the trace in Show, so a phone shows the trace yet
// returns to the menu.
void ErrorWindow::OnExitClicked() {
  if (!GameVersionManager::IsConsoleOrMobileBuild()) {
    engine::Application::Quit();
    return;
  }
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->DisconnectAndExitToMainMenu();
  }
  // Runs even without a transition manager, so the button still closes the window.
  Hide();
}
