/*
 * Tests file access on a real disk: writes that fail midway, reads with a size limit, and lookup
 * of assets by name. Failures come back as results that the tests inspect. Scratch files go to the
 * cache folder or to a temporary one.
 */
#include "engine/platform/files.hpp"

#include "support/file_size_limit.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Files, AFailedWriteLeavesTheOldFileAndNoLitter) {
    const support::World world;
    const Files::Path file = Files::cacheFolder() / "texts/english.json";
    ASSERT_TRUE(Files::write(file, "old"));
    {
        // The write needs 200,000 bytes and may have 100,000. The inner scope lifts the limit
        // again before the checks that follow.
        const support::FileSizeLimit fullDisk(100'000);
        EXPECT_THAT(Files::write(file, std::string(200'000, 'x')).error(), HasSubstr("english.json"));
    }
    EXPECT_EQ(*Files::read(file), "old");
    // Nothing but the file itself may remain, not even a partly written temporary one.
    EXPECT_THAT(Files::list(file.parent_path()), ElementsAre(file));
}

TEST(Files, ReadingFailsForWhatIsMissingTooLargeOrNoFile) {
    const support::TemporaryFolder folder;
    const Files::Path file = folder.path() / "large";
    const std::string bytes(100'000, '\0');
    ASSERT_TRUE(Files::write(file, bytes));
    EXPECT_EQ(*Files::read(file, 100'000), bytes);
    // The limit is inclusive: 100,000 bytes pass at 100,000 and fail at 99,999.
    EXPECT_FALSE(Files::read(file, 99'999));
    EXPECT_FALSE(Files::read(folder.path()));
    EXPECT_TRUE(Files::remove(file));
    EXPECT_FALSE(Files::read(file));
}

TEST(Files, AssetsAreFoundFromAnyWorkingDirectoryAndNamesCannotLeaveThem) {
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const Files::Path usual = std::filesystem::current_path();
    std::filesystem::current_path("/");
    EXPECT_FALSE(Files::list(Files::assetFolder() / "shaders").empty());
    EXPECT_FALSE(Files::readAsset("shaders/../../CMakeLists.txt"));
    EXPECT_FALSE(Files::readAsset("/etc/passwd"));
    std::filesystem::current_path(usual);
}

} // namespace
} // namespace engine
