/*
 * Forwards coroutine calls to the routine scheduler of the object's world, passing this behaviour
 * as the owner. Stopping without an object or world does nothing, while starting then logs a
 * warning.
 */
#include "engine/scene/Behaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Coroutine Behaviour::StartCoroutine(Routine routine) {
    GameObject* go = gameObject();
    // The order of the tests guards each pointer before its use; `go` may still be null inside, so
    // the message checks it again.
    if (!go || !go->world() || !go->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                         (go ? go->name : std::string()) + "' is inactive!",
                     this);
        return {};
    }
    return go->world()->routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (!routine || !gameObject() || !gameObject()->world()) return;
    gameObject()->world()->routines().Stop(*this, routine);
}

void Behaviour::StopAllCoroutines() {
    if (!gameObject() || !gameObject()->world()) return;
    gameObject()->world()->routines().StopAll(*this);
}

}  // namespace engine
