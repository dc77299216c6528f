#pragma once
// One entry of the challenge list: the challenge's name, description and
// picture, whether it is completed, the reward a first win gives, and the
// play button that starts it (single player) or asks the matchmaker for it
// (co-op).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/progression/ChallengeDefinition.h"
#include "ui/widgets/UIColorSwapper.h"

namespace engine {
class RectTransform;
}

class ChallengeDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Text> DescriptionLabel;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> CompletedLabel;
  engine::Ref<engine::GameObject> RewardPanel;
  engine::Ref<engine::Text> RewardLabel;
  engine::Ref<engine::Button> PlayButton;
  // Set to their first colour once the challenge is completed.
  std::vector<engine::Ref<UIColorSwapper>> CompleteColorSwappers;
  engine::Color TrophyRewardTextColor = engine::Color(1.0f, 0.84f, 0.29f, 1.0f);

  static ChallengeDisplay* Create(engine::RectTransform* parent);

  void Populate(const ChallengeDefinition& definition, bool isCoop, bool isPrivateCoop);
  void OnPlayButtonClicked();
  const std::string& GetChallengeID() const { return _definition.ChallengeID; }

 private:
  void showPicture();
  void showReward(bool completed);
  ChallengeDefinition _definition;
  bool _isCoop = false;
  bool _isPrivateCoop = false;
};
