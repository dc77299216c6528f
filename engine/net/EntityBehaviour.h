#pragma once
// The base of a networked object's behaviours: a Behaviour that receives its
// entity's callbacks (attached, detached, simulation, control, commands) and
// entity events. An object instantiated for an entity from an object template
// joins all its EntityBehaviours to the entity; a behaviour leaves when it is
// destroyed. EntityBehaviourOf<TState> reaches the state through its interface.

#include "engine/core/Behaviour.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetListener.h"

namespace engine::net {

class EntityBehaviour : public Behaviour, public EntityCallbacks {
 protected:
  EntityBehaviour() = default;
};

template <class TState>
class EntityBehaviourOf : public EntityBehaviour {
 public:
  // The entity's state as TState (null when detached or of another type).
  TState* state() const { return dynamic_cast<TState*>(EntityCallbacks::state()); }
};

}  // namespace engine::net
