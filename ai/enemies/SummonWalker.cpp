/*
 * Waits one second after the character's start, then lifts the rotation freeze if there is a rigid
 * body.
 */
#include "ai/enemies/SummonWalker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void SummonWalker::Start() {
  Character::Start();
  StartRoutine(enableRigidbodyRotation());
}

engine::Routine SummonWalker::enableRigidbodyRotation() {
  co_await engine::Wait::Seconds(1.0f);
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
    const int freeze = static_cast<int>(engine::RigidbodyConstraints::FreezeRotation);
    // Masking out just these bits keeps the other constraints.
    body->SetConstraints(static_cast<engine::RigidbodyConstraints>(static_cast<int>(body->constraints()) & ~freeze));
  }
}
