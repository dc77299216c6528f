#pragma once
// The network entity that carries a moving platform's replicated state. The
// server creates one per platform and binds it itself; on a client the holder
// looks, when its entity attaches and whenever the state's UniqueIndex
// changes, for the active platform whose unique index matches, and else waits
// for "MovingPlatformCreated". When the entity detaches the platform loses its
// state and stops where it stands.

#include "engine/core/Ref.h"
#include "engine/net/EntityBehaviour.h"
#include "net/schema/states/MovingPlatformState.h"

namespace engine {
class Template;
}
class MovingPlatform;

class MovingPlatformStateHolder : public engine::net::EntityBehaviourOf<MovingPlatformState> {
 public:
  void SetOwner(MovingPlatform* platform);
  MovingPlatform* GetOwner() const { return _owner.get(); }
  bool IsDetached() const { return _isDetached; }

  // The object template the network template "MovingPlatformStateHolder" is
  // built from on every peer.
  static const engine::Template& ObjectTemplate();
  // Registers that template with a starting session (a setup step of the
  // network environment).
  static void RegisterWith(engine::net::NetSession& session);

  void Attached() override;
  void Detached() override;

 protected:
  void OnDestroy() override;

 private:
  void searchForOwner();
  void onMovingPlatformCreated(MovingPlatform* platform);
  void removeCreatedListener();

  engine::Ref<MovingPlatform> _owner;
  bool _hasAddedMovingPlatformListener = false;
  bool _isDetached = false;
  bool _hasAddedIndexCallback = false;
};
