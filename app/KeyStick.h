#pragma once
// How far the keys' and the gamepad's virtual finger goes from the centre of the screen, for the game's
// relative stick: between the stick's full deflection and the distance at which its reference point
// starts to follow the finger (half-way), so that a key held gives full deflection in its exact direction
// and a second key turns it to the exact diagonal (a reference that followed would skew it). Content whose
// follow distance is not beyond full deflection gets the follow distance itself.
namespace engine {
class GameObject;
}

namespace app {

/// Screen heights; the TouchInput default when the scene has no input controller.
float KeyStickRadius(engine::GameObject& scene);

}  // namespace app
