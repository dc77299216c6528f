#pragma once
// The garbage shute's doors: the moving door and the belt slide out when it
// opens and back when it closes; while shut only the static door shows. On
// the server of a co-op game the door's state is replicated so clients open
// and close theirs with it. Also the garbage room's root and the disposal
// trigger at the bottom of the shute.

#include "core/Singleton.h"
#include "core/util/TwoPositionMover.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GarbageShute : public engine::Behaviour {
 public:
  engine::Ref<TwoPositionMover> DoorMover;
  engine::Ref<engine::GameObject> StaticDoor;
  engine::Ref<TwoPositionMover> ConveyorBeltMover;

  void OpenShute();
  void CloseShute(const engine::Delegate<void()>& callback);
  void ResetDoorsToClosed();
  bool IsOpen() const;

 protected:
  void Start() override { ResetDoorsToClosed(); }

 private:
  void onDoorClosed();
  static void setCoopDoorOpen(bool open);

  engine::Delegate<void()> _shuteClosedCallback;
};

// The parent of all garbage in the garbage room.
class GarbageWorldRoot : public Singleton<GarbageWorldRoot> {};

// Destroys what garbage robots dropped into the shute.
class DisposalArea : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
