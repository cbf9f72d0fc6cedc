/*
 * Passes registrations and posts on to the single dispatcher. PostEvent first resolves the sender,
 * so a post from a destroyed behaviour ends here without touching the bus.
 */
#include "game/core/EventDispatcherExtension.h"

#include "engine/core/Behaviour.h"
#include "game/core/EventDispatcher.h"

void EventDispatcherExtension::RegisterListener(engine::Behaviour* /*sender*/, EventID eventID,
                                                EventListener callback) {
  EventDispatcher::Instance()->RegisterListener(eventID, callback);
}

void EventDispatcherExtension::PostEvent(const engine::Ref<engine::Behaviour>& sender, EventID eventID, void* param) {
  engine::Behaviour* from = sender.Get();
  if (!from) return;
  EventDispatcher::Instance()->PostEvent(eventID, from, param);
}
