/*
 * Checks that a failed save leaves the stored picture untouched, by saving a good texture, then an
 * unreadable one under the same key, and comparing both the stored string and the picture loaded
 * from it.
 */
#include "engine/platform/preferences.hpp"
#include "engine/render/texture.hpp"
#include "game/paint/texture_saver.hpp"
#include "support/log_watch.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

/// A texture whose pixels cannot be had, as when the graphics device loses them.
class Unreadable : public Texture {
public:
    Unreadable() : Texture(8, 4) {}
    // A default image, although the texture itself was made 8 by 4.
    Image read() const override { return {}; }
};

TEST(TextureSaver, APictureThatCannotBeReadLeavesTheOneSavedBefore) {
    support::World world;
    const std::string key = TextureSaver::decalKey(3, 1);
    Image livery(8, 4);
    // A single coloured pixel away from the corner, so a blank or shifted picture would not
    // compare equal.
    livery.at(2, 1) = Color32::from(Color::red);
    TextureSaver::SaveRenderTextureToPreferences(Texture(livery), key);
    const std::string saved = Preferences::getString(key);

    support::expectError("could not be read");
    TextureSaver::SaveRenderTextureToPreferences(Unreadable(), key);
    EXPECT_EQ(Preferences::getString(key), saved);
    const std::shared_ptr<Texture> loaded = TextureSaver::LoadRenderTextureFromPreferences(key, 8, 4);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->image(), livery);
}

} // namespace
} // namespace game
