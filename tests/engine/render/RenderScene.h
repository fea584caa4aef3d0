#pragma once
// A world with the game's camera framing (20 up, 14 back, looking 56 degrees down at the origin) for tests
// that build frames: renderers are added in code and Build() fills `frame` the way the backend gets it.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace render_test {

class RenderScene : public ::testing::Test {
public:
    RenderScene() {
        engine::Screen::SetSize(720, 1280);
        engine::GameObject* c = world.CreateGameObject("Camera");
        c->transform().SetPosition({0.f, 20.f, -14.f});
        c->transform().SetEulerAngles({56.f, 0.f, 0.f});
        camera = c->AddComponent<engine::Camera>();
    }

    /// A component of type T on a new object at `at`.
    template <class T>
    T* Add(const engine::Vector3& at, const std::string& name = "R") {
        engine::GameObject* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        return go->AddComponent<T>();
    }
    void Build() { builder.Build(world.GetSystem<engine::RenderWorld>(), *camera, frame); }

    engine::World world;
    engine::Camera* camera = nullptr;
    engine::FrameBuilder builder;
    engine::RenderFrame frame;
};

}  // namespace render_test
