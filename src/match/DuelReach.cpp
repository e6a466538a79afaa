/*
 * Fits the duel trigger and the body box to the whirlpool's scale each frame, and separately spins
 * its picture while an arrow is held ahead of it.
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
    // At scale 2 and 0.3 per step the radius is 0.3 * 3 = 0.9. The setters run only on a change.
    float r = reachPerStep * (owner->scale + 1.f);
    if (trigger->Radius() != r) trigger->SetRadius(r);
  }
  if (BoxCollider* b = body.Get()) {
    Vec3 size{_bodyPerStep * owner->scale, 0.2f, _bodyPerStep * owner->scale};
    if (b->Size() != size) b->SetSize(size);
  }
}

void WhirlSpin::Update() {
  transform->Rotate(kUp, _degreesPerSecond * Time::DeltaTime(), true);
  Transform* pointer = arrow.Get();
  if (pointer && root) {
    pointer->SetRotation(root->Rotation());
    // The arrow's distance grows with the picture's world scale.
    float scale = transform->LossyScale().x;
    pointer->SetPosition(transform->Position() + root->Forward() * (arrowAhead * scale) +
                         Vec3(0.f, 0.01f, 0.f));
  }
}
