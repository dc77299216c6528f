/*
 * Builds the pooled name tag and runs it from being taken out to being given back. The template
 * builder creates the objects, Initialize binds a tag to a character, and Update then checks that
 * character each frame, either returning the tag to its pool or switching its visibility. A reused
 * tag carries its previous state, so Initialize has to run on each use.
 */
#include "ui/widgets/StoryAllyNameTag.h"

#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/ui/UILayout.h"
#include "robots/Character.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/NameTagPool.h"
#include "ui/widgets/UIFactory.h"

namespace {

void BuildTag(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<PooledObject>();
  auto* follower = root.AddComponent<FollowWorldTransform>();
  follower->WorldPositionOffset = {0.0f, 0.6f, 0.0f};
  // A plate behind the name keeps it readable over any background.
  UIFactory::Panel("Plate", rect)->SetRaycastTarget(false);
  engine::Text* name = UIFactory::Label("NameText", rect);
  name->SetSupportRichText(false);
  name->SetRaycastTarget(false);
  std::string error;
  // The layout is applied over the parts built above, so a failed load still leaves a working tag.
  if (const auto layout = engine::UILayout::Load("story_ally_name_tag", error)) {
    layout->Apply(*rect);
  } else {
    engine::Debug::LogWarning("The ally's name tag keeps its built-in look: {}", error);
  }
  root.AddComponent<StoryAllyNameTag>()->NameText = name;
}

}  // namespace

engine::Template StoryAllyNameTag::MakeTemplate() { return engine::Template("UI/StoryAllyNameTag", BuildTag); }

StoryAllyNameTag* StoryAllyNameTag::CreateFromPool(PooledTemplate& pool, Character* character, const std::string& name,
                                                   const engine::Color& nameColor) {
  return TakeNameTagFromPool<StoryAllyNameTag>(pool, character, name, nameColor);
}

void StoryAllyNameTag::Initialize(Character* character, const std::string& name, const engine::Color& nameColor) {
  _character = character;
  _followWorldTransform = GetComponent<FollowWorldTransform>();
  if (FollowWorldTransform* follower = _followWorldTransform.get()) {
    engine::Transform* attach = character != nullptr ? character->GetNameTagAttachOverride() : nullptr;
    // The character's own attachment point is preferred, then its transform; a null character
    // clears the target.
    follower->SetTargetTransform(attach != nullptr ? attach
                                                   : (character != nullptr ? character->transform() : nullptr));
  }
  if (NameText) {
    NameText->SetText(name);
    NameText->SetColor(nameColor);
  }
}

void StoryAllyNameTag::Update() {
  const Character* character = _character.get();
  // These cases end the tag's use instead of hiding it, so it does not come back by itself after a
  // cutscene.
  if (character == nullptr || !character->IsAlive() || CutSceneManager::IsInCutscene()) {
    _character = nullptr;
    // A tag without an owning pool is only deactivated.
    PooledTemplateReference* reference = GetComponent<PooledTemplateReference>();
    if (reference != nullptr && reference->OwnerPool != nullptr)
      reference->OwnerPool->DestroyObject(gameObject(), true);
    else
      gameObject()->SetActive(false);
    return;
  }
  const TimeManager* time = TimeManager::Instance();
  const bool visible = character->gameObject()->activeInHierarchy() && !character->IsMainPlayer() &&
                       !(time != nullptr && time->IsGamePaused());
  // Hides the label and the follower but not the tag's own object, because Update must keep
  // running to show them again when the game resumes.
  if (NameText) NameText->gameObject()->SetActive(visible);
  if (_followWorldTransform) _followWorldTransform->SetForceHidden(!visible);
}
