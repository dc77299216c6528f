/*
 * Builds the single descriptor of the test ball's input, adding its properties in the order that
 * the header's property list numbers them.
 */
#include "net/schema/commands/MoveCommandInput.h"

using engine::net::PropertyDescriptor;
using engine::net::TypeKind;

const MoveCommandInput_Meta& MoveCommandInput_Meta::Instance() {
  static const MoveCommandInput_Meta* const instance = new MoveCommandInput_Meta();
  return *instance;
}

MoveCommandInput_Meta::MoveCommandInput_Meta()
    : TypeMeta(TypeKind::CommandData, Id,
               NetKey(146, 130, 3, 236, 225, 95, 223, 64, 171, 174, 129, 98, 124, 158, 221, 1), "MoveCommandInput") {
  // Takes slots 0 to 4, Left first and Jump last, so MouseX and MouseY below land on 5 and 6.
  for (const char* key : {"Left", "Right", "Up", "Down", "Jump"}) AddProperty(PropertyDescriptor::Bool(key));
  AddProperty(PropertyDescriptor::Float("MouseX"));
  AddProperty(PropertyDescriptor::Float("MouseY"));
}
