// The icon over a pickup shows what it holds: a buff pickup its buff's thumbnail, a weapon box the
// thumbnail of the weapon inside, again at every Setup of a pooled box. Without a thumbnail the icon's
// object draws no sprite, its badge included.
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/CoreDef.h"
#include "game/powers/BuffPickup.h"
#include "game/powers/WeaponBox.h"
#include "game/progression/BuffDef.h"
#include "game/progression/WeaponDef.h"

namespace {

using namespace Tolvane;
using engine::SpriteRenderer;

class PickupIconTest : public ::testing::Test {
protected:
    PickupIconTest() {
        for (engine::Sprite* icon : {&bolt, &rocket}) icon->shape = engine::SpriteShape::Icon;
        bolt.glyph = "\xef\x83\xa7";
        rocket.glyph = "\xef\x84\xb5";
        badge.shape = engine::SpriteShape::Circle;
    }
    /// A detached template: `T` on the root, the icon (a glyph over a badge) on its "Visual" child.
    template <class T>
    T* Template(const char* name) {
        templates.push_back(std::make_unique<engine::GameObject>(name));
        engine::GameObject& root = *templates.back();
        T* pickup = root.AddComponent<T>();
        engine::GameObject* visual = root.AddChild(std::make_unique<engine::GameObject>("Visual"));
        pickup->icon = visual->AddComponent<SpriteRenderer>();
        visual->AddComponent<SpriteRenderer>()->sprite = &badge;
        return pickup;
    }
    /// The icon's glyph, and whether both of its sprites draw.
    static const engine::Sprite* Shown(const Pickup& p, bool& drawn) {
        std::vector<SpriteRenderer*> sprites;
        p.icon->gameObject()->GetComponents(sprites);
        drawn = sprites.size() == 2 && sprites[0]->enabled() && sprites[1]->enabled();
        EXPECT_EQ(sprites[0]->enabled(), sprites[1]->enabled()) << "glyph and badge together";
        return p.icon->sprite.get();
    }

    engine::World world;
    engine::Sprite bolt, rocket, badge;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};

TEST_F(PickupIconTest, ABuffPickupShowsItsBuffsThumbnail) {
    BuffDef speed, plain;
    speed.thumbnail = &bolt;
    BuffPickup* withThumbnail = Template<BuffPickup>("Speed");
    withThumbnail->buff = &speed;
    BuffPickup* without = Template<BuffPickup>("Plain");
    without->buff = &plain;
    bool drawn = false;
    EXPECT_EQ(Shown(*engine::Instantiate(*withThumbnail), drawn), &bolt);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(Shown(*engine::Instantiate(*without), drawn), nullptr);
    EXPECT_FALSE(drawn);
}

TEST_F(PickupIconTest, AWeaponBoxShowsTheThumbnailOfTheWeaponInsideAtEverySetup) {
    WeaponDef launcher, pistol, plain;
    launcher.thumbnail = &rocket;
    pistol.thumbnail = &bolt;
    WeaponBox* box = engine::Instantiate(*Template<WeaponBox>("Box"));
    bool drawn = false;
    for (WeaponDef* inside : {&launcher, &plain, &pistol}) {
        WeaponSlot slot;
        slot.weaponDef = inside;
        box->Setup(slot);
        EXPECT_EQ(Shown(*box, drawn), inside->GetThumbnail()) << inside;
        EXPECT_EQ(drawn, inside != &plain);
    }
}

}  // namespace
