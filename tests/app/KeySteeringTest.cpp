#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/KeyStick.h"
#include "app/WindowRunner.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/player/Player.h"
#include "game/powers/Pet.h"
#include "support/LogCapture.h"
#include "tests/app/GameLaunch.h"

namespace {

using app_test::GameLaunch;

// The game in an offscreen window, steered by key events pushed into SDL's queue as the keyboard would
// send them: the first key press starts the level, and each key or pair of keys runs the character at full
// speed in its exact direction on the ground (screen up is +z, right is +x).
struct KeyCase {
    const char* name;
    std::vector<SDL_Scancode> keys;
    float x, z;
    /// A gamepad's left stick instead of keys (SDL's virtual gamepad), in [-1, 1] with y up; its
    /// deflection sets the speed.
    bool gamepad = false;
    float stickX = 0.f, stickY = 0.f;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

/// Pushes key events at given frames and notes the character's position at every frame.
class KeyDriver final : public engine::WorldSystem {
public:
    KeyDriver(Tolvane::CoreController& core, const KeyCase& c) : core_(core), case_(c) {}
    ~KeyDriver() override {
        if (pad_ >= 0) SDL_JoystickDetachVirtual(pad_);
    }

    void BeginFrame() override {
        // The window has started SDL's gamepad support by now; the pad is announced as plugged in.
        if (frame_ == 1 && case_.gamepad) {
            pad_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
            joystick_ = SDL_JoystickOpen(pad_);
        }
        if (frame_ == kPress) {
            // The pet waits behind the character, where it would be pushed along.
            if (Tolvane::Pet* pet = core_.CurrentPet()) engine::Destroy(pet->gameObject());
            Press(true);
        }
        if (frame_ == kRelease) Press(false);
        if (const Tolvane::Player* player = core_.CurrentPlayer())
            positions.push_back(player->transform()->position());
        ++frame_;
    }

    static constexpr int kPress = 5;
    static constexpr int kRelease = 50;
    std::vector<engine::Vector3> positions;

private:
    void Press(bool down) {
        if (joystick_) {
            const auto axis = [](float v) { return static_cast<Sint16>(v * 32767.f); };
            SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, down ? axis(case_.stickX) : 0);
            SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, down ? axis(-case_.stickY) : 0);
            return;
        }
        const Uint32 type = down ? SDL_KEYDOWN : SDL_KEYUP;
        for (SDL_Scancode key : case_.keys) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = key;
            e.key.keysym.sym = SDL_GetKeyFromScancode(key);
            SDL_PushEvent(&e);
        }
    }

    Tolvane::CoreController& core_;
    const KeyCase& case_;
    int pad_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    int frame_ = 0;
};

class KeySteeringTest : public ::testing::TestWithParam<KeyCase> {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // SDL drops gamepad input while no window has the focus, and an offscreen window never has it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
        app_test::RegisterTypes();
    }
    testing_support::LogCapture log_;
};

TEST_P(KeySteeringTest, KeysRunTheCharacterAtFullSpeedInTheirDirection) {
    const KeyCase& c = GetParam();
    GameLaunch game(app_test::FreshFolder("arcade-key-steering"));
    // Nothing may stop the run: the character cannot die.
    game.core->SetGodMode(true);
    KeyDriver keys(*game.core, c);
    game.world->AddSystem(&keys);
    app::WindowOptions window;
    window.width = 360;
    window.height = 640;
    window.frames = KeyDriver::kRelease;
    window.keyStickRadius = app::KeyStickRadius(*game.root);
    app::RunStats stats;
    ASSERT_EQ(app::RunWindowed(*game.world, game.menus.get(), window, stats), 0);
    game.world->RemoveSystem(&keys);
    ASSERT_EQ(game.State(), &game.core->GS_STARTED) << "the first key press starts the level";

    // A few frames for the finger to go down, move out and the body to reach its speed; then 0.25 s.
    const int from = KeyDriver::kPress + 8, to = from + 15;
    ASSERT_GT(static_cast<int>(keys.positions.size()), to);
    const engine::Vector3 moved = keys.positions[to] - keys.positions[from];
    const float seconds = static_cast<float>(to - from) / 60.f;
    const engine::Vector3 want = glm::normalize(engine::Vector3(c.x, 0.f, c.z));
    const float along = glm::dot(moved, want);
    EXPECT_NEAR(moved.y, 0.f, 1e-4f);
    EXPECT_GT(along, 0.f);
    EXPECT_LT(glm::length(moved - want * along), 0.02f * along) << "off its direction";
    const float maxSpeed = game.core->def->player.maxMoveSpeed;
    if (!c.gamepad || std::hypot(c.stickX, c.stickY) > 0.99f) {
        EXPECT_NEAR(along / seconds, maxSpeed, 0.05f * maxSpeed) << "full deflection";
    } else {
        EXPECT_LT(along / seconds, 0.9f * maxSpeed) << "part deflection";
        EXPECT_GT(along / seconds, 0.1f * maxSpeed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySteeringTest,
    ::testing::Values(KeyCase{"Up", {SDL_SCANCODE_UP}, 0, 1}, KeyCase{"Down", {SDL_SCANCODE_DOWN}, 0, -1},
                      KeyCase{"Left", {SDL_SCANCODE_LEFT}, -1, 0},
                      KeyCase{"Right", {SDL_SCANCODE_RIGHT}, 1, 0}, KeyCase{"W", {SDL_SCANCODE_W}, 0, 1},
                      KeyCase{"A", {SDL_SCANCODE_A}, -1, 0}, KeyCase{"S", {SDL_SCANCODE_S}, 0, -1},
                      KeyCase{"D", {SDL_SCANCODE_D}, 1, 0},
                      KeyCase{"LeftUp", {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, -1, 1},
                      KeyCase{"RightUp", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, 1, 1},
                      KeyCase{"LeftDown", {SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN}, -1, -1},
                      KeyCase{"RightDown", {SDL_SCANCODE_D, SDL_SCANCODE_S}, 1, -1},
                      KeyCase{"GamepadUpLeft", {}, -1, 1, true, -0.7071f, 0.7071f},
                      KeyCase{"GamepadRight", {}, 1, 0, true, 1.f, 0.f},
                      KeyCase{"GamepadHalfDown", {}, 0, -1, true, 0.f, -0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
