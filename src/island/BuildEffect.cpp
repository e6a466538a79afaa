/*
 * Destroys the effect's own object once `lifetime` has passed; the callback holds a Ref, so an
 * object already gone by then is skipped.
 */
#include "island/BuildEffect.h"

void BuildEffect::Start() {
  tw::Ref<tw::GameObject> self(gameObject);
  Invoke(
      [self] {
        if (tw::GameObject* go = self.Get()) tw::Destroy(go);
      },
      lifetime);
}
