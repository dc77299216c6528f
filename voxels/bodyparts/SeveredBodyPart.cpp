/*
 * Compares the object's world height with FallOutHeight on each update and gets rid of a piece
 * that has dropped below it.
 */
#include "voxels/bodyparts/SeveredBodyPart.h"

#include "core/PooledTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "voxels/bodyparts/MechBodyPart.h"

void SeveredBodyPart::Update() {
  if (transform()->position().y >= FallOutHeight) return;
  // The pool path returns early, so an object handed back for reuse is not destroyed as well.
  if (auto* reference = gameObject()->GetComponent<PooledTemplateReference>(); reference && reference->OwnerPool) {
    reference->DestroyOrReturnToPool();
    return;
  }
  engine::Destroy(gameObject());
}
