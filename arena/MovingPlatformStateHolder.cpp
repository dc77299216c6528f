/*
 * Joins a replicated platform state to the local platform with the same unique index, and parts
 * them again. On a client, attaching starts a search: a match is bound through SetOwner, otherwise
 * a creation listener stays registered and checks platforms as they are announced. Two flags keep
 * the index callback and the listener from being added twice. Detaching and destruction both take
 * the state away from the bound platform.
 */
#include "arena/MovingPlatformStateHolder.h"

#include "arena/MovingPlatform.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"

const engine::Template& MovingPlatformStateHolder::ObjectTemplate() {
  // Built on the first call and kept for the life of the program, so sessions that register it
  // share one object and the returned reference stays valid.
  static const engine::Template holder(
      "MovingPlatformStateHolder",
      [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<MovingPlatformStateHolder>(); });
  return holder;
}

void MovingPlatformStateHolder::RegisterWith(engine::net::NetSession& session) {
  engine::net::RegisterObjectTemplate(session, NetTemplates::MovingPlatformStateHolder,
                                      MovingPlatformState_Meta::Instance().typeKey(), ObjectTemplate());
}

void MovingPlatformStateHolder::SetOwner(MovingPlatform* platform) {
  _owner = platform;
  if (platform == nullptr) return;
  // Without a state the reference is still kept, but the platform is given neither state nor
  // holder. A null platform only clears the reference.
  if (MovingPlatformState* s = state()) {
    platform->SetNetworkState(s);
    platform->SetPlatformStateHolder(this);
  }
}

void MovingPlatformStateHolder::Attached() {
  _isDetached = false;
  if (!engine::net::Network::IsClient()) return;
  // The index can change after the entity attaches, so each change repeats the search. The flag
  // outlives a detach, so attaching again does not stack a second callback.
  if (MovingPlatformState* s = state(); s != nullptr && !_hasAddedIndexCallback) {
    s->AddCallback("UniqueIndex", engine::Delegate<void()>::Bind(this, &MovingPlatformStateHolder::searchForOwner));
    _hasAddedIndexCallback = true;
  }
  searchForOwner();
}

void MovingPlatformStateHolder::searchForOwner() {
  const MovingPlatformState* s = state();
  if (s == nullptr) return;
  for (MovingPlatform* platform : engine::FindObjectsOfType<MovingPlatform>()) {
    if (platform->GetUniqueIndex() == s->UniqueIndex()) {
      SetOwner(platform);
      removeCreatedListener();
      return;
    }
  }
  // An index change can run this search again while the holder is already waiting; a second
  // listener must not be added then.
  if (_hasAddedMovingPlatformListener) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<MovingPlatform*>(
        GlobalEvents::MovingPlatformCreated,
        engine::Delegate<void(MovingPlatform*)>::Bind(this, &MovingPlatformStateHolder::onMovingPlatformCreated));
    _hasAddedMovingPlatformListener = true;
  }
}

void MovingPlatformStateHolder::onMovingPlatformCreated(MovingPlatform* platform) {
  const MovingPlatformState* s = state();
  // Detached leaves the creation listener registered, so the event can still arrive between
  // detaching and destruction. The flag keeps a detached holder from binding a platform then.
  if (platform == nullptr || s == nullptr || _isDetached) return;
  if (platform->GetUniqueIndex() != s->UniqueIndex()) return;
  SetOwner(platform);
  removeCreatedListener();
}

void MovingPlatformStateHolder::removeCreatedListener() {
  if (!_hasAddedMovingPlatformListener) return;
  // Cleared before the manager is looked up, so the holder counts as not listening even when no
  // manager exists any more.
  _hasAddedMovingPlatformListener = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<MovingPlatform*>(
        GlobalEvents::MovingPlatformCreated,
        engine::Delegate<void(MovingPlatform*)>::Bind(this, &MovingPlatformStateHolder::onMovingPlatformCreated));
}

void MovingPlatformStateHolder::Detached() {
  _isDetached = true;
  if (MovingPlatform* owner = _owner.get()) {
    owner->SetNetworkState(nullptr);
    _owner = nullptr;
  }
}

void MovingPlatformStateHolder::OnDestroy() {
  removeCreatedListener();
  if (MovingPlatform* owner = _owner.get()) owner->SetNetworkState(nullptr);
  _owner = nullptr;
}

namespace {
// Every session the game starts can build holders for its platforms.
const bool kRegistersHolderTemplate = [] {
  // Initialising this constant is what queues the setup step; the value itself carries nothing.
  NetworkInternal_User::AddSetupStep(&MovingPlatformStateHolder::RegisterWith);
  return true;
}();
}  // namespace
