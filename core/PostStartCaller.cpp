/*
 * Sends its message once, setting the flag first so re-entry cannot repeat it.
 */
#include "core/PostStartCaller.h"

#include "engine/core/GameObject.h"

void PostStartCaller::Update() {
  if (_called) return;
  _called = true;
  gameObject()->SendMessage("OnPostStart", engine::SendMessageOptions::DontRequireReceiver);
  engine::Destroy(this);
}
