#pragma once
// A small world for physics tests: bodies made in code, a journal of physics callbacks, fixed steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace physics_test {

enum class BodyKind { STATIC, KINEMATIC, DYNAMIC };

inline const char* KindName(BodyKind k) {
    return k == BodyKind::STATIC ? "Static" : k == BodyKind::KINEMATIC ? "Kinematic" : "Dynamic";
}

/// Writes "<object>:<callback>:<other object>" for every physics callback it gets.
class ContactJournal final : public engine::Behaviour {
public:
    static inline std::vector<std::string>* journal = nullptr;

    void Note(const char* what, const engine::GameObject* other) {
        if (journal) journal->push_back(gameObject()->name + ":" + what + ":" + other->name);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        Note("TriggerEnter", other.gameObject());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other.gameObject()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("CollisionEnter", c.gameObject);
        last = c;
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c.gameObject); }

    std::function<void(engine::Collider&)> onTriggerEnter;
    std::function<void(const engine::Collision&)> onCollisionEnter;
    engine::Collision last;
};

/// One world per test, with an empty layer matrix and a fresh journal.
class PhysicsScene {
public:
    PhysicsScene() {
        engine::Physics::ResetLayerCollisionMatrix();
        engine::Physics::SetQueriesHitTriggers(true);
        engine::Time::SetFixedDeltaTime(0.02f);
        ContactJournal::journal = &journal;
    }
    ~PhysicsScene() { ContactJournal::journal = nullptr; }

    /// An object with a sphere collider (and a rigid body unless static) and a journal. The n-th ball
    /// made (from 0) is a crowd body when bit n of crowdMask is set and it is a solid body.
    engine::GameObject* Ball(const std::string& name, engine::Vector3 pos, float radius, BodyKind kind,
                             bool trigger = false, int layer = 0) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->layer = layer;
        go->transform().SetPosition(pos);
        const bool crowd = balls < 32 && ((crowdMask >> balls) & 1u) && !trigger;
        ++balls;
        if (kind != BodyKind::STATIC) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->isKinematic = kind == BodyKind::KINEMATIC;
            rb->crowdBody = crowd;
            rb->freezeRotation = crowd;
        }
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        go->AddComponent<ContactJournal>();
        return go;
    }
    /// A static upright box (a wall).
    engine::GameObject* Wall(const std::string& name, engine::Vector3 pos, engine::Vector3 size,
                             float yaw = 0.f, int layer = 0) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->layer = layer;
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles({0.f, yaw, 0.f});
        go->AddComponent<engine::BoxCollider>()->size = size;
        go->AddComponent<ContactJournal>();
        return go;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Tick(0.02f);
    }
    /// Journal entries since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;
    unsigned crowdMask = 0;
    unsigned balls = 0;
    engine::World world;
};

inline engine::Rigidbody* BodyOf(engine::GameObject* go) {
    return go->GetComponent<engine::Rigidbody>();
}
inline engine::Collider* ColliderOf(engine::GameObject* go) {
    return go->GetComponent<engine::Collider>();
}

/// Which of a test's balls are crowd bodies (bits by the order they are made), for tables that run with
/// Box2D bodies only and with crowd bodies on either side.
inline const char* CrowdName(unsigned mask) {
    switch (mask) {
        case 0:
            return "";
        case 1:
            return "CrowdFirst";
        case 2:
            return "CrowdSecond";
        default:
            return "CrowdBoth";
    }
}

}  // namespace physics_test
