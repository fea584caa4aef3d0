// The shipped content wires what shows play: every enemy flashes its body when hit, every buff and
// weapon has an icon that its pickup shows, every wave's aim circle carries the front's ring, and the
// wave's ground effects draw on the ground tiles alone.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RingRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/GameTypes.h"
#include "game/enemies/AIHitFlash.h"
#include "game/enemies/AIVisualHP.h"
#include "game/enemies/Damageable.h"
#include "game/powers/BuffPickup.h"
#include "game/powers/WeaponBox.h"
#include "game/progression/BuffDef.h"
#include "game/progression/SpecialAttackDef.h"
#include "game/progression/WeaponDef.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/fx/FX.h"

namespace {

using namespace Tolvane;
using engine::Assets;

// Loads the content once for the whole suite. The tests share the loaded assets and reach them
// through const pointers, so none of them changes what the next one sees.
class ShippedLooksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The content names types from all three sets, so they are registered before anything is
        // loaded.
        engine::RegisterEngineTypes();
        Pelk::Toolkit::RegisterToolkitTypes();
        RegisterGameTypes();
        engine::MemoryFileSystem fs;
        const std::filesystem::path root(CONTENT_DIR);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            // The demo scene's types belong to the app.
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with("Demo")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Files keep their path relative to the content root under the "content/" prefix given
            // to LoadAll. generic_string writes forward slashes on every platform, so the keys are
            // the same everywhere.
            fs.files["content/" + std::filesystem::relative(entry.path(), root).generic_string()] =
                text.str();
        }
        testing_support::LogCapture quiet;
        ASSERT_TRUE(engine::ContentLoader::LoadAll(fs, "content").ok());
    }
    // The asset store is static, so it is emptied here to keep this content from reaching later
    // suites in the same program.
    static void TearDownTestSuite() { Assets::Clear(); }

    // A renderer without a material counts as no decal, so a missing material fails the check
    // instead of being dereferenced.
    static bool Decal(const engine::Renderer& r) {
        return r.sharedMaterial() && r.sharedMaterial()->IsKeywordEnabled("_DECAL");
    }
    /// The icon's sprites draw after the ground effects (sorting order 0) and its glyph over the rest.
    static void ExpectIconOverTheGround(const Pickup& pickup, const std::string& what) {
        // A failed ASSERT leaves only this helper, before the icon is dereferenced; the calling
        // test goes on to its next asset.
        ASSERT_TRUE(pickup.icon) << what << ": its pickup has an icon";
        std::vector<engine::SpriteRenderer*> sprites;
        // Collects the sprites on the icon's own object, which include the icon itself.
        pickup.icon->gameObject()->GetComponents(sprites);
        for (const engine::SpriteRenderer* s : sprites) {
            EXPECT_GT(s->sortingOrder, 0) << what;
            // The icon is in the list too and cannot sort above itself, so it is left out of this
            // comparison. A backing sprite at order 1 with the icon at 2 passes; both at 1 would
            // fail.
            if (s != pickup.icon.get()) {
                EXPECT_GT(pickup.icon->sortingOrder, s->sortingOrder) << what;
            }
        }
    }
    // A thumbnail must be marked as an icon and also have a glyph, since a code point of 0 means
    // there is nothing to draw. The null check comes first because the other two read the sprite.
    static void ExpectIcon(const engine::Sprite* thumbnail, const std::string& what) {
        ASSERT_NE(thumbnail, nullptr) << what;
        EXPECT_TRUE(thumbnail->isIcon()) << what;
        EXPECT_NE(thumbnail->glyphCodePoint(), 0u) << what;
    }
};

TEST_F(ShippedLooksTest, EveryEnemyFlashesItsBodyWhenHit) {
    const auto paths = Assets::Paths("templates/enemies/");
    // With an empty list the loop below would pass without having checked a single enemy.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto* enemy = Assets::Get<engine::GameObject>(path);
        ASSERT_NE(enemy, nullptr) << path;
        const auto* flash = enemy->GetComponent<AIHitFlash>();
        ASSERT_NE(flash, nullptr) << path;
        // Comparing the pointers catches a flash wired to some other object's Damageable, which a
        // null check would let through.
        EXPECT_EQ(flash->damageable.get(), enemy->GetComponent<Damageable>()) << path;
        // The renderer that shows hit points is taken as the body. It only has to be among the
        // flashing renderers, so an enemy may list further parts in any order.
        const engine::Renderer* body = enemy->GetComponent<AIVisualHP>()->renderer.get();
        EXPECT_TRUE(std::any_of(flash->renderers.begin(), flash->renderers.end(),
                                [&](const auto& r) { return r.get() == body; }))
            << path << ": the body coloured by its hit points flashes";
    }
}

TEST_F(ShippedLooksTest, EveryBuffAndWeaponHasAnIconThatItsPickupShows) {
    for (const std::string& path : Assets::Paths("defs/buffs/")) {
        const auto* buff = Assets::Get<BuffDef>(path);
        ASSERT_NE(buff, nullptr) << path;
        ExpectIcon(buff->thumbnail.get(), path);
        // Each buff names its own pickup template, so the icon is checked on both the definition
        // and the pickup.
        const BuffPickup* pickup = buff->pickupTemplate.get();
        ASSERT_NE(pickup, nullptr) << path;
        ExpectIconOverTheGround(*pickup, path);
    }
    for (const std::string& path : Assets::Paths("defs/weapons/")) {
        const auto* weapon = Assets::Get<WeaponDef>(path);
        ASSERT_NE(weapon, nullptr) << path;
        ExpectIcon(weapon->GetThumbnail(), path);
    }
    // Weapons are checked against one shared box template, so its icon is looked at once, after
    // the loop over their definitions.
    const auto* box = Assets::Get<engine::GameObject>("templates/level/WeaponBox");
    ASSERT_NE(box, nullptr);
    ExpectIconOverTheGround(*box->GetComponent<WeaponBox>(), "the weapon box");
}

TEST_F(ShippedLooksTest, EveryWavesFrontRingAimDiscAndGlowAreGroundDecals) {
    const auto paths = Assets::Paths("defs/attacks/");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto* attack = Assets::Get<SpecialAttackDef>(path);
        ASSERT_NE(attack, nullptr) << path;
        const engine::GameObject* circle = attack->waveTemplate.get();
        ASSERT_NE(circle, nullptr) << path;
        // The ring is looked up on the wave template's own object, while the aim discs are
        // searched for through its children as well.
        const auto* ring = circle->GetComponent<engine::RingRenderer>();
        ASSERT_NE(ring, nullptr) << path << ": the front's ring";
        EXPECT_TRUE(Decal(*ring)) << path;
        for (const auto* disc : circle->GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_TRUE(Decal(*disc)) << path << ": the aim disc";
        ASSERT_NE(attack->fx.get(), nullptr) << path;
        // The release effect is a separate template from the wave, so its particle systems are
        // searched from its own object.
        for (const auto* glow :
             attack->fx->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            EXPECT_TRUE(Decal(*glow)) << path << ": the release's glow";
    }
    const auto* tile = Assets::Get<engine::GameObject>("templates/level/GroundTile");
    ASSERT_NE(tile, nullptr);
    // Exactly one renderer of the tile may carry the ground keyword. With none, the wave's decals
    // would have no ground to draw on; with two, the tile's side would take them as well.
    int ground = 0;
    for (const auto* r : tile->GetComponentsInChildren<engine::MeshRenderer>(true))
        ground += r->sharedMaterial() && r->sharedMaterial()->IsKeywordEnabled("_GROUND") ? 1 : 0;
    EXPECT_EQ(ground, 1) << "the tile's top is the ground, not its side";
}

}  // namespace
