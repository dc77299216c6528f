/*
 * Describes the test ball's state, which is a single transform, in one shared object.
 */
#include "net/schema/states/TestBallState.h"

using engine::net::PropertyDescriptor;

const TestBallState_Meta& TestBallState_Meta::Instance() {
  static const TestBallState_Meta* const instance = new TestBallState_Meta();
  return *instance;
}

TestBallState_Meta::TestBallState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(71, 138, 203, 209, 80, 133, 254, 74, 130, 211, 113, 45, 177, 61, 5, 195), "TestBallState") {
  // Rotation and interpolation are both on here, while the magnet's transform has both off.
  AddProperty(PropertyDescriptor::Transform("Transform", /*rotation*/ true, /*interpolate*/ true));
}
