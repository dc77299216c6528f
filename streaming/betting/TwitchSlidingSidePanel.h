#pragma once
// A panel of the streamer game's side column (the bet pools, the cheer
// panel): it tells its group how much room its content takes and how far it
// must shift aside, and is placed by the group, at once the first time and
// by a tween after that.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TwitchBetPoolDisplayGroup;

class TwitchSlidingSidePanel : public engine::Behaviour {
 public:
  // The height the content takes below the panel's top.
  virtual float GetHeightOfChildren() const { return 0.0f; }
  // A sideways shift.
  virtual float GetXOffset() const { return 0.0f; }

  void SetGroupOwner(TwitchBetPoolDisplayGroup* group);
  TwitchBetPoolDisplayGroup* GroupOwner() const { return _groupOwner.get(); }
  bool HasHadInitialPositionSet() const { return _hasHadInitialPositionSet; }
  // Sets the anchored position at once and marks the panel placed.
  void SetInitialPosition(float x, float y);

 protected:
  // Asks the group, when there is one, to lay its panels out again.
  void RefreshGroupLayout();

 private:
  bool _hasHadInitialPositionSet = false;
  engine::Ref<TwitchBetPoolDisplayGroup> _groupOwner;
};
