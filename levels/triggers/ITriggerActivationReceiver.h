#pragma once
// A level object that trigger zones activate: doors, animations, sections,
// music, win and lose objects, checkpoints, and logic triggers themselves. It
// names the zones that activate it in a zone-id list (zone ids joined by ","
// with nothing between them) and registers with them when it starts.

#include <string>

class ITriggerActivationReceiver {
 public:
  virtual ~ITriggerActivationReceiver() = default;
  // The zone with that id fired.
  virtual void ActivateFromTrigger(const std::string& zoneID) = 0;
  // The receiver's place in a zone's receiver list; higher runs first
  // (level sections 1000, every other receiver 0).
  virtual int GetTriggerPriority() = 0;
};
