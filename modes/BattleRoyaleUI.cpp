#include "modes/BattleRoyaleUI.h"

#include <memory>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

void BattleRoyaleUI::ensureLevelPreview() {
  if (LevelPreviewImageRoot) return;
  auto* hud = gameObject()->GetComponent<engine::RectTransform>();
  if (hud == nullptr) return;
  engine::RectTransform* root = UIFactory::Rect("LevelPreview", hud);
  engine::Image* picture = UIFactory::Panel("Picture", root);
  engine::Text* name = UIFactory::Label("NameLabel", root);
  engine::Text* author = UIFactory::Label("AuthorLabel", root);
  UIFactory::ApplyLayout(*root, "battle_royale_preview");
  LevelPreviewImageRoot = root->gameObject();
  LevelPreviewImage = picture;
  LevelPreviewNameLabel = name;
  LevelPreviewAuthorLabel = author;
  root->gameObject()->SetActive(false);
}

void BattleRoyaleUI::Show() {
  gameObject()->SetActive(true);
  ensureLevelPreview();
  if (ResultScreen) ResultScreen->Hide();
  HideLevelPreview();
  if (!_hasAddedEventListeners) addEventListeners();
}

void BattleRoyaleUI::Hide() {
  gameObject()->SetActive(false);
  removeEventListeners();
}

void BattleRoyaleUI::OnDestroy() { removeEventListeners(); }

void BattleRoyaleUI::addEventListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::UpgradeUIOpened,
                           GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::ShowLevelPreview));
  events->AddEventListener(GlobalEvents::UpgradeUIClosed,
                           GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::HideLevelPreview));
  _hasAddedEventListeners = true;
}

void BattleRoyaleUI::removeEventListeners() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::UpgradeUIOpened,
                                GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::ShowLevelPreview));
    events->RemoveEventListener(GlobalEvents::UpgradeUIClosed,
                                GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::HideLevelPreview));
  }
  _hasAddedEventListeners = false;
}

void BattleRoyaleUI::ShowLevelPreview() {
  const LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr) return;
  ensureLevelPreview();
  if (engine::Image* image = LevelPreviewImage.get()) {
    const LevelDescription* level = levels->GetCurrentLevelDescription();
    PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance();
    if (levels->IsCurrentLevelPlayfabHosted() && level != nullptr && downloads != nullptr) {
      engine::Ref<BattleRoyaleUI> self(this);
      downloads->TryDownloadLevelThumbnail(
          level->LevelID,
          [self](std::shared_ptr<engine::Texture2D> texture) {
            // The HUD may have gone meanwhile; a hidden one keeps its picture.
            if (!self || !self->gameObject()->activeInHierarchy() || !self->LevelPreviewImage) return;
            self->LevelPreviewImage->SetSprite(texture ? engine::Sprite::Create(texture) : nullptr);
          },
          [self](const std::string&, const std::string&) {
            if (self && self->LevelPreviewImage) self->LevelPreviewImage->SetSprite(nullptr);
          });
    } else {
      image->SetSprite(levels->GetPreviewSpriteForCurrentLevel());
    }
  }
  const std::string& author = levels->GetCurrentLevelAuthorName();
  if (LevelPreviewAuthorLabel)
    LevelPreviewAuthorLabel->SetText(author.empty() ? std::string()
                                                    : LocalizationManager::GetTranslatedString("by") + " " + author);
  if (LevelPreviewNameLabel) LevelPreviewNameLabel->SetText(levels->GetCurrentLevelTitle());
  if (LevelPreviewImageRoot) LevelPreviewImageRoot->SetActive(true);
}

void BattleRoyaleUI::HideLevelPreview() {
  if (LevelPreviewImageRoot) LevelPreviewImageRoot->SetActive(false);
}
