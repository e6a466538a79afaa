/*
 * Each frame, fits duel colliders to the owner's current size and turns the picture, placing the
 * arrow by the root's heading so that it does not spin along.
 */
#include "match/DuelReach.h"

#include "match/Character.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace tw;

void DuelReach::Update() {
  if (!owner) return;
  if (trigger) {
    bool alive = !owner->IsDead();
    if (trigger->Enabled() != alive) trigger->SetEnabled(alive);
    // A reach of 0.3 at size 2 gives 0.3 * (2 + 1) = 0.9.
    float r = reachPerStep * (owner->scale + 1.f);
    if (trigger->Radius() != r) trigger->SetRadius(r);
  }
  if (body) {
    Vec3 size{bodyPerStep * owner->scale, 0.2f, bodyPerStep * owner->scale};
    if (body->Size() != size) body->SetSize(size);
  }
}

void WhirlSpin::Update() {
  transform->Rotate(kUp, degreesPerSecond * Time::DeltaTime(), true);
  if (arrow && root) {
    arrow->SetRotation(root->Rotation());
    float scale = transform->LossyScale().x;
    arrow->SetPosition(transform->Position() + root->Forward() * (arrowAhead * scale) +
                       Vec3(0.f, 0.01f, 0.f));
  }
}
