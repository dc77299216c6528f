/*
 * Describes the local result's two vectors to the network layer, through one descriptor built on
 * first use.
 */
#include "net/schema/commands/MoveCommandLocalResult.h"

using engine::net::PropertyDescriptor;
using engine::net::TypeKind;

const MoveCommandLocalResult_Meta& MoveCommandLocalResult_Meta::Instance() {
  // Never deleted, so references handed out by Instance stay valid even while other statics are
  // destroyed at exit.
  static const MoveCommandLocalResult_Meta* const instance = new MoveCommandLocalResult_Meta();
  return *instance;
}

MoveCommandLocalResult_Meta::MoveCommandLocalResult_Meta()
    : TypeMeta(TypeKind::CommandData, Id,
               NetKey(85, 31, 220, 68, 172, 4, 30, 77, 147, 144, 133, 233, 159, 142, 52, 103),
               "MoveCommandLocalResult") {
  AddProperty(PropertyDescriptor::Vector("Position"));
  AddProperty(PropertyDescriptor::Vector("Rotation"));
}
