#pragma once
// The player's last-bot-standing wins and the transport bot they earn: the
// win count, the picture of the bot for that count and the wins the next bot
// needs ("-" when there is no grander one). It fills itself when shown, once
// the backend statistics of the logged-in player are loaded; else it keeps
// what it showed.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BattleRoyaleWinTrackingPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> WinCount;
  engine::Ref<engine::Text> NextGarbageBotCount;
  engine::Ref<engine::Image> GarbageBotImage;

  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};
