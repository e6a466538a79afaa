/*
 * Bodies skip the frame hooks and advance one shared counter when constructed or destroyed.
 */
#include "platform/physics/Rigidbody.h"

namespace tw {

Rigidbody::Rigidbody() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
  ++s_generation;
}
Rigidbody::~Rigidbody() {
  ++s_generation;
}

}  // namespace tw
