/*
 * Builds the level editor's screen in code and connects it to the managers that do the work.
 * Create makes the panels, hands them to one LevelEditorUI component and only then binds the
 * buttons to it. The first Show adds the listeners for level events and initialises the panels,
 * while each Show refills the lists. Level events flow back into the save sprite and the playtest
 * warning, and clicks flow out to the data, light, arena and scene managers. The size queries
 * report how much of the screen the panels cover.
 */
#include "editor/workspace/LevelEditorUI.h"

#include <exception>
#include <string>

#include "arena/lift/ArenaCustomizationManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationPanel.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/dialogs/ChangeLevelLosePlaytestDialog.h"
#include "editor/dialogs/CinematicCameraPreviewPanel.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/dialogs/DialogueToolbarBox.h"
#include "editor/dialogs/DifficultyConfigurationPanel.h"
#include "editor/dialogs/LevelPublishDialog.h"
#include "editor/dialogs/LevelTagSelector.h"
#include "editor/dialogs/SaveBeforeActionDialog.h"
#include "editor/dialogs/SpeechSequenceSelectorUI.h"
#include "editor/files/DraggedItemDisplay.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/inspector/LevelEditorInspector.h"
#include "editor/inspector/LevelEditorMultiselectInspector.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorLibraryUI.h"
#include "editor/workspace/LevelEditorLightManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorTypeDropDown.h"
#include "editor/workspace/SectionConfigPanel.h"
#include "engine/Log.h"
#include "engine/ui/RectSizeWatcher.h"
#include "engine/ui/Sprite.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/LevelEditorPerformanceStatsPanel.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// The text is both the translation key and the label, and it is translated once, as the button is
// made.
engine::Button* toolbarButton(const char* name, engine::RectTransform* toolbar, const char* text) {
  return UIFactory::MakeButton(name, toolbar, LocalizationManager::GetTranslatedString(text));
}

// A titled count of the performance panel.
engine::Text* countRow(const char* name, const char* title, engine::RectTransform* panel) {
  UIFactory::Label(std::string(name) + "Title", panel, LocalizationManager::GetTranslatedString(title));
  return UIFactory::Label(std::string(name) + "Label", panel);
}

// Judged by the whole hierarchy, so a screen under a hidden parent counts as closed, as does an
// empty reference.
bool isActive(const engine::Behaviour* screen) {
  return screen != nullptr && screen->gameObject()->activeInHierarchy();
}

float widthOf(const engine::RectTransform* rect) { return rect != nullptr ? rect->rect().width() : 0.0f; }
float heightOf(const engine::RectTransform* rect) { return rect != nullptr ? rect->rect().height() : 0.0f; }

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

}  // namespace

// The order of creation is the stacking order under root: what is made later lies over what was
// made before, so moving a Create call changes what covers what. A leading :: names the class
// where a member of the same name hides it. In a form such as LevelTagSelector::Create the
// language already skips the member when it looks up the name before the ::, so only the
// variable's type needs the prefix.
LevelEditorUI* LevelEditorUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("LevelEditorUI", parent);
  // Under the panels: the letters over the level stay behind them.
  engine::RectTransform* floating = UIFactory::Stretched("FloatingTextLayoutContainer", root);
  // Behind the toolbar, which it slides out from under.
  ::DifficultyConfigurationPanel* difficulties = DifficultyConfigurationPanel::Create(root);
  engine::RectTransform* side = UIFactory::Panel("LeftSideBar", root)->rectTransform();
  engine::RectTransform* bar = UIFactory::Panel("TopToolbar", root)->rectTransform();
  engine::Button* newLevel = toolbarButton("NewButton", bar, "New");
  engine::Button* newFolder = toolbarButton("NewFolderButton", bar, "New folder");
  engine::Button* save = toolbarButton("SaveButton", bar, "Save");
  engine::Image* saveState = UIFactory::Panel("SaveStatusImage", save->rectTransform());
  // The status image is a child of the save button; as a raycast target it could catch the pointer
  // in the button's place.
  saveState->SetRaycastTarget(false);
  engine::Button* play = toolbarButton("PlayButton", bar, "Play");
  engine::Button* publish = toolbarButton("PublishButton", bar, "Publish");
  engine::Button* challenges = toolbarButton("ChallengeConfigButton", bar, "Challenges");
  engine::Button* lights = toolbarButton("LightSettingsButton", bar, "Light settings");
  engine::Button* arena = toolbarButton("ArenaSettingsButton", bar, "Arena settings");
  engine::Button* sections = toolbarButton("SectionsButton", bar, "Sections");
  engine::Toggle* hideSpecial = UIFactory::MakeToggle("HideSpecialItemsToggle", bar);
  UIFactory::Label("HideSpecialItemsLabel", bar, LocalizationManager::GetTranslatedString("Hide special objects"));
  engine::Button* exit = toolbarButton("ExitButton", bar, "Exit");
  LevelEditorTypeDropDown* levelType = LevelEditorTypeDropDown::Create(bar);

  engine::RectTransform* performance = UIFactory::Panel("PerformancePanel", root)->rectTransform();
  engine::Text* objectCount = countRow("ObjectCount", "Objects", performance);
  engine::Text* trisCount = countRow("TrisCount", "Triangles", performance);
  engine::Text* vertsCount = countRow("VertsCount", "Vertices", performance);
  auto* stats =
      UIFactory::Make<LevelEditorPerformanceStatsPanel>(performance, [&](LevelEditorPerformanceStatsPanel& p) {
        p.ObjectCountLabel = objectCount;
        p.TrisCountLabel = trisCount;
        p.VertsCountLabel = vertsCount;
        const engine::Color fine{0.86f, 0.92f, 0.96f, 1.0f};
        const engine::Color heavy{1.0f, 0.8f, 0.25f, 1.0f};
        const engine::Color tooMuch{1.0f, 0.35f, 0.3f, 1.0f};
        // Each entry pairs a count with a colour, and the counts ascend, ending in red at 1200
        // objects here and at 3000000 triangles below.
        p.ObjectCountLimits = {{400, fine}, {800, heavy}, {1200, tooMuch}};
        p.TrisLimits = {{600000, fine}, {1500000, heavy}, {3000000, tooMuch}};
      });
  ::DialogueToolbarBox* dialogueBox = DialogueToolbarBox::Create(root);
  LevelEditorLevelFilesUI* files = LevelEditorLevelFilesUI::Create(root);
  LevelEditorLibraryUI* library = LevelEditorLibraryUI::Create(root);
  ::SectionConfigPanel* sectionPanel = SectionConfigPanel::Create(root);
  // Starts closed; the Sections button opens and closes it through ToggleSectionsPanel.
  sectionPanel->gameObject()->SetActive(false);
  LevelEditorInspector* inspector = LevelEditorInspector::Create(root);
  LevelEditorMultiselectInspector* multiselect = LevelEditorMultiselectInspector::Create(root);
  LevelEditorAnimationPanel* animationPanel = LevelEditorAnimationPanel::Create(root);
  CinematicCameraPreviewPanel* cameraPreview = CinematicCameraPreviewPanel::Create(root);
  // Dialogs and pop-ups over the panels.
  ::ChallengeConfigUI* challengeWindow = ChallengeConfigUI::Create(root);
  LevelEditorLevelSelectionUI* levelSelector = LevelEditorLevelSelectionUI::Create(root);
  ::LevelPublishDialog* publishDialog = LevelPublishDialog::Create(root);
  ::LevelTagSelector* tagSelector = LevelTagSelector::Create(root);
  SpeechSequenceSelectorUI* speechSelector = SpeechSequenceSelectorUI::Create(root);
  ::DraggedItemDisplay* dragged = DraggedItemDisplay::Create(root);
  engine::RectTransform* colorPickerHolder = UIFactory::Stretched("ColorPickerHolder", root);
  // Applied after the panels, buttons and holders above exist; an element created below this call
  // would not be there when the layout is applied.
  UIFactory::ApplyLayout(*root, "level_editor");

  auto* screen = UIFactory::Make<LevelEditorUI>(root, [&](LevelEditorUI& ui) {
    ui.LeftSideBar = side;
    ui.TopToolbar = bar;
    ui.FloatingTextLayoutContainer = floating;
    ui.PerformancePanel = stats;
    ui.DialogueToolbarBox = dialogueBox;
    ui.FilesUI = files;
    ui.LibraryUI = library;
    ui.LevelTypeDropDown = levelType;
    ui.DifficultyConfigurationPanel = difficulties;
    ui.SectionConfigPanel = sectionPanel;
    ui.InspectorTransform = inspector;
    ui.MultiselectInspectorWindow = multiselect;
    ui.AnimationPanel = animationPanel;
    ui.CinematicPreviewPanel = cameraPreview;
    ui.SpeechSequenceSelector = speechSelector;
    ui.ChallengeConfigUI = challengeWindow;
    ui.LevelSelectorUI = levelSelector;
    ui.LevelPublishDialog = publishDialog;
    ui.LevelTagSelector = tagSelector;
    ui.DraggedItemDisplay = dragged;
    ui.ColorPickerHolder = colorPickerHolder;
    ui.HideSpecialItemsToggle = hideSpecial;
    // The field holds the status image on the button and not the button itself; onLevelChanged and
    // onLevelSaved swap its sprite.
    ui.SaveButton = saveState;
    ui.SaveStatusSavedSprite = engine::Sprite::LoadFromResource("ui/icons/editor/save_saved.png");
    ui.SaveStatusChangedSprite = engine::Sprite::LoadFromResource("ui/icons/editor/save_changed.png");
    // Set here, so the lookup in Show is needed only when this is still empty.
    ui._rectTransform = root;
  });
  // The image starts as saved and keeps that sprite until the first change event arrives.
  saveState->SetSprite(screen->SaveStatusSavedSprite);
  // The handlers are bound to the component, so the wiring has to wait until Make has returned it.
  newLevel->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnNewButtonClicked));
  newFolder->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnNewFolderButtonClicked));
  save->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnSaveButtonClicked));
  play->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnPlayButtonClicked));
  publish->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnPublishLevelClicked));
  challenges->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnChallengeConfigButtonClicked));
  lights->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnLightSettingsButtonClicked));
  arena->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnArenaSettingsButtonClicked));
  sections->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::ToggleSectionsPanel));
  exit->onClick.AddListener(Click::Bind(screen, &LevelEditorUI::OnExitButtonClicked));
  hideSpecial->onValueChanged.AddListener(
      engine::Delegate<void(bool)>::Bind(screen, &LevelEditorUI::OnIsHidingSpecialObjectsToggleChanged));
  // A new size of the screen (the window or the interface scale changed)
  // gives the editor camera a new viewport.
  root->gameObject()->AddComponent<engine::RectSizeWatcher>()->onSizeChanged.AddListener(
      engine::Delegate<void(engine::Vector2)>::Bind(
          screen, [](engine::Vector2) { dispatch(GlobalEvents::ScreenDimensionsChanged); }));
  return screen;
}

// Goes through the UI root and gives null when there is no root or the root holds no editor
// screen, so the static queries below check the result.
LevelEditorUI* LevelEditorUI::Current() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->LevelEditorUI.get() : nullptr;
}

engine::Transform* LevelEditorUI::FloatingTextsContainer() {
  const LevelEditorUI* ui = Current();
  return ui != nullptr ? ui->FloatingTextLayoutContainer.get() : nullptr;
}

void LevelEditorUI::Show() {
  // This block runs on the first Show only. Showing the screen again must not add the listeners a
  // second time, or one level event would call its handler twice.
  if (!_isInitialized) {
    _isInitialized = true;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::LevelEditorLevelChanged,
                               GlobalEventManager::Callback::Bind(this, &LevelEditorUI::onLevelChanged));
      events->AddEventListener(GlobalEvents::LevelEditorLevelSaved,
                               GlobalEventManager::Callback::Bind(this, &LevelEditorUI::onLevelSaved));
      events->AddEventListener(GlobalEvents::LevelEditorLevelOpened,
                               GlobalEventManager::Callback::Bind(this, &LevelEditorUI::onLevelOpened));
      // Kept apart from _isInitialized: it tells OnDestroy whether there are listeners to remove,
      // which is not so when no event manager was found.
      _isListening = true;
    }
    if (!_rectTransform) _rectTransform = engine::RectTransform::Of(gameObject());
    // Panels are checked one by one because a reference may be empty: Create, for one, does not
    // fill this dialog.
    if (DeleteConfirmationDialog) DeleteConfirmationDialog->Hide();
    if (DifficultyConfigurationPanel) DifficultyConfigurationPanel->Initialize();
    if (LevelPublishDialog) LevelPublishDialog->Hide();
    if (LevelSelectorUI) LevelSelectorUI->Hide();
    if (LevelTagSelector) LevelTagSelector->Hide();
    if (LevelTypeDropDown) LevelTypeDropDown->Initialize();
    if (PerformancePanel) PerformancePanel->Initialize();
    if (MultiselectInspectorWindow) MultiselectInspectorWindow->Initialize();
    if (SpeechSequenceSelector) SpeechSequenceSelector->Hide();
    if (CinematicPreviewPanel) CinematicPreviewPanel->Initalize();
    if (DialogueToolbarBox) DialogueToolbarBox->Initialize();
    if (ChangeLevelLosePlaytestDialog) ChangeLevelLosePlaytestDialog->Hide();
    if (HideSpecialItemsToggle) {
      const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
      // Takes over the state the placement manager already has. Setting it without notification
      // keeps the toggle from sending that same state back through
      // OnIsHidingSpecialObjectsToggleChanged.
      HideSpecialItemsToggle->SetIsOnWithoutNotify(placement != nullptr && placement->IsHidingSpecialObjects());
    }
  }
  // From here on the steps run on each Show: the screen is activated, the file and library lists
  // are filled again, and a dragged item or a challenge window left from the last visit is put
  // away.
  gameObject()->SetActive(true);
  if (AnimationPanel) AnimationPanel->Initialize();
  if (FilesUI) FilesUI->Populate();
  if (LibraryUI) LibraryUI->Populate();
  if (DraggedItemDisplay) DraggedItemDisplay->Hide();
  if (ChallengeConfigUI && ChallengeConfigUI->IsOpen()) ChallengeConfigUI->Hide();
}

void LevelEditorUI::OnDestroy() {
  // A screen that was never shown has added no listeners and has nothing to remove.
  if (!_isListening) return;
  _isListening = false;
  // The event manager may already be gone when the scene is torn down, and then there is nothing
  // to unregister from.
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  // Each removal binds the same object and method as the matching call in Show. An event added
  // there needs its counterpart here, or the manager would keep a callback into a destroyed
  // screen.
  events->RemoveEventListener(GlobalEvents::LevelEditorLevelChanged,
                              GlobalEventManager::Callback::Bind(this, &LevelEditorUI::onLevelChanged));
  events->RemoveEventListener(GlobalEvents::LevelEditorLevelSaved,
                              GlobalEventManager::Callback::Bind(this, &LevelEditorUI::onLevelSaved));
  events->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened,
                              GlobalEventManager::Callback::Bind(this, &LevelEditorUI::onLevelOpened));
}

void LevelEditorUI::onLevelChanged() {
  // Runs on every change, ahead of the early return below, so the sprite is right even when the
  // dialog was offered before.
  if (SaveButton) SaveButton->SetSprite(SaveStatusChangedSprite);
  if (_hasOfferedChangeLevelDialog || !ChangeLevelLosePlaytestDialog) return;
  // Set before the playtests are checked, so the question is asked on the first change and skipped
  // on later ones while the flag stands, whether or not the dialog was shown.
  _hasOfferedChangeLevelDialog = true;
  const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data != nullptr && data->AnyPlaytestsDependentOnThisLevel()) ChangeLevelLosePlaytestDialog->Show();
}

void LevelEditorUI::onLevelSaved() {
  if (SaveButton) SaveButton->SetSprite(SaveStatusSavedSprite);
}

// The wider of the two questions: it adds the challenge window, the playtest warning and the
// publish dialog to those AreAnyDialogsOpen knows. Without an editor screen the answer is false.
bool LevelEditorUI::IsAnyDialogueOpen() {
  const LevelEditorUI* ui = Current();
  if (ui == nullptr) return false;
  return ui->AreAnyDialogsOpen() || isActive(ui->ChallengeConfigUI.get()) ||
         isActive(ui->ChangeLevelLosePlaytestDialog.get()) || isActive(ui->LevelPublishDialog.get());
}

bool LevelEditorUI::AreAnyDialogsOpen() const {
  return isActive(DeleteConfirmationDialog.get()) || isActive(SaveBeforeActionDialog.get());
}

bool LevelEditorUI::IsInspectorVisible() const {
  // The two inspectors are judged differently: this one by its own active flag, so it counts even
  // while a parent is hidden, the multiselect one only when its parents are active too.
  return (InspectorTransform && InspectorTransform->gameObject()->activeSelf()) ||
         isActive(MultiselectInspectorWindow.get());
}

// The width is reported whether or not the inspector is showing; a caller that wants only the
// covered space has to ask IsInspectorVisible as well.
float LevelEditorUI::GetInspectorScreenWidth() const {
  return InspectorTransform ? widthOf(engine::RectTransform::Of(InspectorTransform->gameObject())) : 0.0f;
}

float LevelEditorUI::GetUIWidth() const { return widthOf(_rectTransform.get()); }

float LevelEditorUI::GetSidebarScreenWidth() const { return widthOf(LeftSideBar.get()); }

// A share from the sidebar's and the screen's own widths: 300 of 1500 gives 0.2. A screen without
// a rect or still without a size gives 0, which avoids a division by zero.
float LevelEditorUI::GetProportionOfWidthTakenUpBySidebar() const {
  const float width = GetUIWidth();
  return width > 0.0f ? GetSidebarScreenWidth() / width : 0.0f;
}

float LevelEditorUI::GetProportionOfHeightTakenUpByTopPanel() const {
  const float height = heightOf(_rectTransform.get());
  // The same rule for the height: a toolbar of 54 on a screen of 1080 gives 0.05.
  return height > 0.0f ? heightOf(TopToolbar.get()) / height : 0.0f;
}

float LevelEditorUI::GetProportionOfHeightTakenUpByAnimationPanel() const {
  const float height = heightOf(_rectTransform.get());
  const LevelEditorAnimationPanel* panel = AnimationPanel.get();
  // Unlike the sidebar and the toolbar, this panel counts only while it is showing: at a height of
  // 270 on a screen of 1080 it takes 0.25, and 0 once closed.
  return height > 0.0f && panel != nullptr && panel->IsShowing() ? panel->GetHeight() / height : 0.0f;
}

// Runs the action at once when there is nothing to save or no dialog to ask with. Otherwise it
// returns straight away and the action waits for the dialog's answer, so a caller must not assume
// that the level has been left when this returns.
void LevelEditorUI::ConfirmSavedBeforeLeavingLevel(const engine::Delegate<void()>& leaveLevelAction) {
  const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr || !data->CurrentLevelNeedsSaving() || !SaveBeforeActionDialog) {
    if (leaveLevelAction) leaveLevelAction();
    return;
  }
  const std::string path = data->GetCurrentlyEditedLevelPath();
  const std::size_t slash = path.find_last_of('/');
  // Only the part after the last slash is shown: "Castles/Gate" becomes "Gate", and a path without
  // a slash is used whole.
  const std::string levelName = slash == std::string::npos ? path : path.substr(slash + 1);
  // The first callback saves and then leaves, the second leaves without saving. The action is
  // captured by value because the dialog answers after this call has ended and the caller's
  // reference may be gone. The screen is captured as a plain pointer, so it has to outlive the
  // open dialog.
  SaveBeforeActionDialog->Show(
      levelName,
      [this, leaveLevelAction]() {
        OnSaveButtonClicked();
        if (leaveLevelAction) leaveLevelAction();
      },
      leaveLevelAction);
}

void LevelEditorUI::ToggleSectionsPanel() {
  if (SectionConfigPanel) SectionConfigPanel->ToggleOpen();
}

void LevelEditorUI::OnNewButtonClicked() {
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->CreateAndLoadNewLevel();
}

void LevelEditorUI::OnNewFolderButtonClicked() {
  if (LevelEditorFilesManager* files = LevelEditorFilesManager::Instance()) files->CreateNewFolder();
}

// More than a click handler: the leave dialog, showChallengeWindow and the chapter 5 start save
// through it too, so a step added here affects them as well.
void LevelEditorUI::OnSaveButtonClicked() {
  // The level is written as it stands unanimated: the animations stop and their panel closes first.
  if (AnimationPanel && AnimationPanel->IsShowing()) {
    if (LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance())
      animations->StopAllAnimations();
  }
  if (AnimationPanel) AnimationPanel->HideIfOpen();
  // Comes last, after the animations have been stopped and the panel closed.
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveLevel();
}

void LevelEditorUI::OnPlayButtonClicked() {
  // A last-bot-standing level without a spawn target or a waiting room
  // cannot be played: the publish dialog's checklist shows what it lacks.
  if (!LevelPublishDialog::HasEnoughLastBotStandingElementsToPlaytest()) {
    // Nothing has been saved or exported at this point; the attempt simply ends with the checklist
    // on screen.
    if (LevelPublishDialog) LevelPublishDialog->Show();
    return;
  }
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr) return;
  // Saved before the export, so the level stored under the edited path is up to date when the
  // editor is left.
  data->SaveLevel();
  const LevelEditorLevelData* level = data->GetCurrentLevelData();
  // Tested after the save because the export below dereferences the level.
  if (level == nullptr) return;
  std::string folder;
  // A failed export is logged and leaves the user in the editor, since neither the playtest path
  // nor the scene change has been touched yet.
  try {
    folder = data->CreateExportedLevelFolder(*level);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[LevelEditorUI] the level could not be exported for its playtest: {}", e.what());
    return;
  }
  // The playtest starts only after the scene change, so the exported folder, the difficulty index
  // and the edited level's path must be handed over before the exit below.
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(folder, LevelEditorDifficultyManager::CurrentDifficultyIndexNow(),
                                                      data->GetCurrentlyEditedLevelPath());
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void LevelEditorUI::OnExitButtonClicked() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void LevelEditorUI::OnPublishLevelClicked() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  // An open adventure level is published through the challenge window. Other types, and the case
  // without an open level, go on to the publish dialog. The level data is tested first, so the
  // type is only asked of a loaded level.
  if (data != nullptr && data->GetCurrentLevelData() != nullptr && data->GetLevelType() == LevelType::Adventure) {
    showChallengeWindow(true);
    return;
  }
  if (LevelPublishDialog) LevelPublishDialog->Show();
}

void LevelEditorUI::OnChallengeConfigButtonClicked() { showChallengeWindow(false); }

void LevelEditorUI::showChallengeWindow(bool adventure) {
  // Saved in both cases before the window opens, which also closes the animation panel.
  OnSaveButtonClicked();
  if (adventure) {
    // The type is set before Show, so the window opens on a challenge that is already an
    // adventure.
    if (ChallengeEditorDataManager* challenges = ChallengeEditorDataManager::Instance())
      challenges->SetLastEditedChallengeToAdventureType();
  }
  if (ChallengeConfigUI) ChallengeConfigUI->Show();
}

void LevelEditorUI::OnLightSettingsButtonClicked() {
  if (LevelEditorLightManager* lights = LevelEditorLightManager::Instance())
    lights->OnLightSettingsButtonClickedInLevelEditor();
}

void LevelEditorUI::OnArenaSettingsButtonClicked() {
  if (ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance())
    arena->OnArenaSettingsButtonClickedInLevelEditor();
}

// Passes the user's choice on to the placement manager, which holds the state; Show reads it back
// from there when it first sets the toggle.
void LevelEditorUI::OnIsHidingSpecialObjectsToggleChanged(bool hiding) {
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->SetIsHidingSpecialObjects(hiding);
}

void LevelEditorUI::OnPlayChapter5ButtonClicked() {
  // The order matters: the level is saved while the editor is still loaded, and the progress is
  // set before story mode starts, so that the game begins from that point.
  OnSaveButtonClicked();
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance())
    progress->SetProgress(MetagameProgress::P10_ConqueredBattlecruiser);
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->LoadGameplaySceneAndStartStoryMode();
}
