/*
 * Scrolls a piece left on each fixed step once RUN_BACKGROUND, or another object, has set run. A
 * looping piece jumps back to Xstart on passing Xend, while the others stop and report through
 * actionMoveEnd.
 */
#include "game/core/Background.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"

void Background::OnEnable() {
  run = false;
  EventDispatcherExtension::RegisterListener(this, EventID::RUN_BACKGROUND,
                                             EventListener::Bind<&Background::OnRun>(this));
}

void Background::OnDisable() {
  if (EventDispatcher::Exists())
    EventDispatcher::Instance()->RemoveListener(EventID::RUN_BACKGROUND, EventListener::Bind<&Background::OnRun>(this));
}

void Background::OnRun(engine::Component*, void*) { run = true; }

void Background::FixedUpdate() {
  if (!run) return;
  engine::Transform* tf = transform();
  tf->Translate(tf->right() * (-speed * engine::Time::deltaTime()));
  engine::Vector3 p = tf->position();
  if (p.x < Xend && isLoop) {
    p.x = Xstart;
    tf->SetPosition(p);
  }
  // Read again after the wrap, so a piece just sent to Xstart is tested there.
  const float x = tf->position().x;
  if ((goIn && x < Xstation) || (!isLoop && x < Xend)) {
    run = false;
    if (actionMoveEnd) actionMoveEnd();
  }
}
