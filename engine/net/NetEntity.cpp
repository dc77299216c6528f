/*
 * Ties an entity to its listeners and answers role questions through the session. AddListener
 * stores the entity in the listener, and the listener's destructor uses that pointer to leave.
 * Whichever side ends the tie must therefore clear it on both.
 */
#include "engine/net/NetEntity.h"

#include <algorithm>

#include "engine/net/NetSession.h"

namespace engine::net {

EntityCallbacks::~EntityCallbacks() {
  if (_entity) _entity->RemoveListener(*this);
}

NetState* EntityCallbacks::state() const { return _entity ? _entity->state() : nullptr; }

NetEntity::NetEntity(NetSession& session, NetworkId id, int templateId, NetState* state)
    : _session(&session), _id(id), _templateId(templateId), _state(state) {}

NetEntity::~NetEntity() = default;

bool NetEntity::IsOwner() const { return _session->IsServer(); }

// The controller is held as an id, with 0 for none, and looked up on each call.
NetConnection* NetEntity::controller() const { return _controller ? _session->FindConnection(_controller) : nullptr; }

void NetEntity::AddListener(EntityCallbacks& listener) {
  if (std::find(_listeners.begin(), _listeners.end(), &listener) != _listeners.end()) return;
  listener._entity = this;
  _listeners.push_back(&listener);
}

// The slot is nulled, not erased, so a loop over the list keeps its place; code walking
// listeners() must skip null entries.
void NetEntity::RemoveListener(EntityCallbacks& listener) {
  const auto it = std::find(_listeners.begin(), _listeners.end(), &listener);
  if (it == _listeners.end()) return;
  *it = nullptr;  // compacted by the session once no callback runs
  listener._entity = nullptr;
}

std::string NetEntity::ToString() const {
  std::string text = "[Entity " + std::to_string(_id.connection) + ":" + std::to_string(_id.entity);
  if (!_templateName.empty()) text += " " + _templateName;
  return text + "]";
}

}  // namespace engine::net
