/*
 * Checks object lifetime, copying and type lookup together. Refs are followed across a deferred
 * destroy, a small template tree is copied with Instantiate to see which references, placements
 * and scales carry over, and component queries are run against a hierarchy and against declared
 * base lists. Linker supplies the references and Recorder the log of Awake and OnEnable calls.
 * Objects made by a World live in it, while the fixture's template is built by hand and only its
 * copies are examined.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "support/Recorder.h"

namespace {

using testing_support::Journal;
using testing_support::JournalScope;
using testing_support::Recorder;

// A component that refers to objects: its own child, a component in the tree, and something outside.
class Linker final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> child;
    engine::Ref<Linker> peer;
    engine::Ref<engine::GameObject> outside;
    std::vector<engine::Ref<engine::Transform>> points;
    int value = 0;

    // Hands each member over under its own name. A reference member left out here would be hidden
    // from whatever visits the fields, so new members belong in this list too.
    template <class V>
    void Fields(V& v) {
        v("child", child);
        v("peer", peer);
        v("outside", outside);
        v("points", points);
        v("value", value);
    }
};

TEST(RefTest, TestsFalseOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("A");
    auto* c = go->AddComponent<Linker>();
    engine::Ref<engine::GameObject> goRef = go;
    engine::Ref<Linker> cRef = c;
    // A Ref converts to a Ref of a base class; the converted one must go false together with the
    // one it was made from.
    engine::Ref<engine::Component> asBase = cRef;
    world.Destroy(go);
    // Destroy is deferred: until the Tick below the refs still answer, so code running later in
    // the same frame can go on using the object.
    EXPECT_TRUE(goRef);
    EXPECT_EQ(cRef.get(), c);
    world.Tick(0.02f);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(cRef);
    EXPECT_FALSE(asBase);
    // The freed slot is reused by a new object; the stale ref still tests false.
    engine::GameObject* next = world.CreateGameObject("B");
    EXPECT_FALSE(goRef);
    EXPECT_EQ(engine::Ref<engine::GameObject>(next).get(), next);
}

TEST(RefTest, DestroyingAComponentLeavesItsObject) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("A");
    engine::Ref<Linker> c = go->AddComponent<Linker>();
    world.Destroy(c.get());
    world.Tick(0.02f);
    EXPECT_FALSE(c);
    // The one component left is the Transform, which an object has from the start.
    EXPECT_EQ(go->componentCount(), 1u);
    EXPECT_EQ(go->GetComponent<Linker>(), nullptr);
}

class InstantiateTest : public ::testing::Test {
protected:
    // Builds Root with one child, Body, at local (1, 0, 0). The Linker on Root gets references of
    // both kinds, some into the tree and some to the separate Outside object, so that one copy
    // shows what is remapped and what is kept.
    InstantiateTest() : templ("Root"), outside("Outside") {
        auto body = std::make_unique<engine::GameObject>("Body");
        body->transform().SetLocalPosition({1.f, 0.f, 0.f});
        // The unique_ptr is moved into the tree, so from here on only the raw pointer names the
        // body.
        bodyPtr = templ.AddChild(std::move(body));
        bodyLinker = bodyPtr->AddComponent<Linker>();
        rootLinker = templ.AddComponent<Linker>();
        rootLinker->child = bodyPtr;
        rootLinker->peer = bodyLinker;
        rootLinker->outside = &outside;
        // One point inside the tree and one outside, so the elements of a vector are tested in
        // both ways as well.
        rootLinker->points = {&bodyPtr->transform(), &outside.transform()};
        rootLinker->value = 7;
    }

    // Members are destroyed in reverse order, so the world outlives the template and the outside
    // object.
    engine::World world;
    engine::GameObject templ;
    engine::GameObject outside;
    engine::GameObject* bodyPtr;
    Linker* bodyLinker;
    Linker* rootLinker;
};

TEST_F(InstantiateTest, ReferencesInsideTheTreeAreRemappedOthersKept) {
    engine::GameObject* copy = engine::Instantiate(templ);
    ASSERT_NE(copy, nullptr);
    auto* linker = copy->GetComponent<Linker>();
    engine::GameObject* copyBody = copy->Find("Body");
    ASSERT_NE(copyBody, nullptr);
    // Without this check, a copy that shared the template's child would pass the comparisons that
    // follow.
    EXPECT_NE(copyBody, bodyPtr);
    EXPECT_EQ(linker->child.get(), copyBody);
    EXPECT_EQ(linker->peer.get(), copyBody->GetComponent<Linker>());
    EXPECT_EQ(linker->outside.get(), &outside);
    ASSERT_EQ(linker->points.size(), 2u);
    EXPECT_EQ(linker->points[0].get(), &copyBody->transform());
    EXPECT_EQ(linker->points[1].get(), &outside.transform());
    EXPECT_EQ(linker->value, 7);
    EXPECT_EQ(copyBody->transform().position(), engine::Vector3(1.f, 0.f, 0.f));
    // The template itself is untouched.
    EXPECT_EQ(rootLinker->child.get(), bodyPtr);
}

TEST_F(InstantiateTest, PlacementUnderAParent) {
    engine::GameObject* parent = world.CreateGameObject("Parent");
    parent->transform().SetPosition({10.f, 0.f, 0.f});
    engine::GameObject* local = engine::Instantiate(templ, &parent->transform());
    // With only a parent given, the copy keeps its local placement: Root's local position is zero,
    // so it lands on the parent at x = 10.
    EXPECT_EQ(local->transform().position(), engine::Vector3(10.f, 0.f, 0.f));
    engine::GameObject* placed = engine::Instantiate(
        templ, {0.f, 0.f, 5.f}, engine::Quat::Euler(0.f, 90.f, 0.f), &parent->transform());
    EXPECT_NEAR(placed->transform().position().z, 5.f, 1e-5f);
    // The turn of 90 degrees about y takes Body's offset (1, 0, 0) to (0, 0, -1), so its z is 5 -
    // 1 = 4.
    EXPECT_NEAR(placed->Find("Body")->transform().position().z, 4.f, 1e-5f);
    // Given a component, Instantiate copies the object that holds it and returns a component of
    // that copy.
    auto* copiedBody = engine::Instantiate(*bodyLinker);
    EXPECT_EQ(copiedBody->gameObject()->name, "Body");
}

TEST_F(InstantiateTest, WorldSpaceCopyKeepsWorldScaleUnderAScaledParent) {
    engine::GameObject* parent = world.CreateGameObject("Parent");
    parent->transform().SetPosition({10.f, 0.f, 0.f});
    parent->transform().SetLocalScale({2.f, 4.f, 0.f});
    templ.transform().SetLocalScale({3.f, 3.f, 3.f});
    // The last argument asks for the world placement to be kept. To hold a world scale of 3 under
    // a parent scaled by (2, 4, 0), the copy needs local scales of 3 / 2 = 1.5 in x and 3 / 4 =
    // 0.75 in y; no local scale can restore z under a zero.
    engine::GameObject* copy = engine::Instantiate(templ, &parent->transform(), true);
    const engine::Vector3 scale = copy->transform().lossyScale();
    EXPECT_NEAR(scale.x, 3.f, 1e-5f);
    EXPECT_NEAR(scale.y, 3.f, 1e-5f);
    EXPECT_EQ(scale.z, 0.f);  // a flat parent flattens the copy rather than dividing by zero
    // The copy stays at the template's world x of 0 instead of moving to the parent at 10, and
    // Body's offset of 1 is scaled by 3, which puts it at x = 3.
    EXPECT_NEAR(copy->transform().position().x, 0.f, 1e-5f);
    EXPECT_NEAR(copy->Find("Body")->transform().position().x, 3.f, 1e-5f);
}

TEST_F(InstantiateTest, ActiveCopyAwakesBeforeReturnInactiveCopyAtFirstActivation) {
    Journal journal;
    // Declared after the journal, so the scope ends before the journal it was given is destroyed.
    JournalScope scope(journal);
    // Adding recorders to the template logs nothing itself: the journal expected below holds a
    // single set of entries, those of the copy.
    templ.AddComponent<Recorder>();
    bodyPtr->AddComponent<Recorder>();
    engine::Instantiate(templ);
    // An object finishes both Awake and OnEnable before its child starts.
    EXPECT_EQ(journal, (Journal{"Root:Awake", "Root:OnEnable", "Body:Awake", "Body:OnEnable"}));
    journal.clear();
    // The copy takes over the template's inactive state, so its Awake waits for the SetActive call
    // further down.
    templ.SetActive(false);
    engine::GameObject* dormant = engine::Instantiate(templ);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(dormant->activeSelf());
    dormant->SetActive(true);
    EXPECT_EQ(journal, (Journal{"Root:Awake", "Root:OnEnable", "Body:Awake", "Body:OnEnable"}));
}

TEST(GetComponentTest, HierarchyOrderAndInactiveFiltering) {
    engine::World world;
    engine::GameObject* root = world.CreateGameObject("Root");
    engine::GameObject* a = world.CreateGameObject("A", &root->transform());
    engine::GameObject* a1 = world.CreateGameObject("A1", &a->transform());
    engine::GameObject* b = world.CreateGameObject("B", &root->transform());
    auto* lr = root->AddComponent<Linker>();
    auto* la1 = a1->AddComponent<Linker>();
    auto* lb = b->AddComponent<Linker>();
    auto* la = a->AddComponent<Linker>();
    // The result follows the hierarchy, parents before children and siblings in creation order.
    // The components were added in the order lr, la1, lb, la, so returning them in that order
    // would fail here.
    EXPECT_EQ(root->GetComponentsInChildren<Linker>(), (std::vector<Linker*>{lr, la, la1, lb}));
    // Switching off A hides A1 as well, although A1's own flag is untouched.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Linker>(), (std::vector<Linker*>{lr, lb}));
    EXPECT_EQ(root->GetComponentsInChildren<Linker>(true), (std::vector<Linker*>{lr, la, la1, lb}));
    EXPECT_EQ(a1->GetComponentInParent<Linker>(true), la1);
    EXPECT_EQ(a1->GetComponentInParent<Linker>(), lr);  // inactive self and parent are skipped
    a->SetActive(true);
    // A disabled component is still found; only inactive objects are filtered out.
    a1->GetComponent<Linker>()->SetEnabled(false);
    EXPECT_EQ(a1->GetComponentInParent<Linker>(), la1);
    // The search starts at the object itself, so B's own Transform is found before Root's.
    EXPECT_EQ(b->GetComponentInParent<engine::Transform>(), &b->transform());
}

TEST(GetComponentTest, AddComponentAtRunTimeAwakesAtOnce) {
    Journal journal;
    JournalScope scope(journal);
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("A");
    go->AddComponent<Recorder>();
    // No Tick has run: both calls were made inside AddComponent.
    EXPECT_EQ(journal, (Journal{"A:Awake", "A:OnEnable"}));
}

// Type queries read the declared bases: a base class, an interface at a non-zero offset, and a class that
// declares nothing itself (its nearest declaring ancestor stands for it).
class Listener {
public:
    using Bases = engine::BasesOf<Listener>;
    virtual ~Listener() = default;
    int heard = 0;
};
class Mid : public engine::Behaviour {
public:
    using Bases = engine::BasesOf<Mid, engine::Behaviour>;
};
class Leaf final : public Mid {};
class Ear final : public engine::Component, public Listener {
public:
    using Bases = engine::BasesOf<Ear, engine::Component, Listener>;
};

TEST(TypeQueryTest, FindsComponentsByDeclaredBases) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("A");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    auto* leaf = go->AddComponent<Leaf>();
    auto* ear = go->AddComponent<Ear>();

    EXPECT_EQ(go->GetComponent<engine::Collider>(), sphere);
    EXPECT_EQ(go->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(go->GetComponent<Mid>(), leaf);
    // Leaf inherits its Bases from Mid, and that list names Behaviour, so the query gets from Leaf
    // to Behaviour through Mid.
    EXPECT_EQ(go->GetComponent<engine::Behaviour>(), leaf);
    std::vector<engine::Component*> all;
    go->GetComponents(all);
    // The Transform comes first, then the others in the order they were added.
    EXPECT_EQ(all, (std::vector<engine::Component*>{&go->transform(), sphere, leaf, ear}));

    Listener* heard = go->GetComponent<Listener>();
    ASSERT_EQ(heard, static_cast<Listener*>(ear));
    // Casting to void* compares the raw addresses. Comparing heard with ear directly would convert
    // ear to Listener* first and hide the offset.
    EXPECT_NE(static_cast<void*>(heard), static_cast<void*>(ear));  // the interface sits at an offset
    // Writing through the interface and reading through the class shows that the pointer was
    // really adjusted to the Listener part.
    heard->heard = 1;
    EXPECT_EQ(ear->heard, 1);

    EXPECT_EQ(engine::Cast<engine::GameObject>(go), go);
    // A GameObject is an Object but not a Component, so the cast gives null.
    EXPECT_EQ(engine::Cast<engine::Component>(go), nullptr);
    EXPECT_EQ(engine::Cast<engine::Object>(ear), static_cast<engine::Object*>(ear));
    EXPECT_EQ(engine::Cast<engine::Transform>(sphere), nullptr);
}

}  // namespace
