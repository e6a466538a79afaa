/*
 * Bodies do no per-frame work here; constructing or destroying one advances a global counter that
 * caches can compare.
 */
#include "platform/physics/Rigidbody.h"

namespace tw {

namespace {
unsigned long long g_generation = 0;
}

Rigidbody::Rigidbody() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
  ++g_generation;
}
Rigidbody::~Rigidbody() {
  ++g_generation;
}

unsigned long long Rigidbody::Generation() {
  return g_generation;
}

}  // namespace tw
