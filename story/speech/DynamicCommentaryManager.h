#pragma once
// Commentary on game events: the commentator remarks once per level that a
// saw blade could not cut the spidertron, when nobody is talking.

#include "core/Singleton.h"

class DynamicCommentaryManager : public Singleton<DynamicCommentaryManager> {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onBladeFailedToCut();
  void onLevelSpawned() { _hasCommentedOnSpidertronBeingImmuneToSawBlades = false; }

  bool _hasCommentedOnSpidertronBeingImmuneToSawBlades = false;
};
