// Where a program finds its data and catalogues from the way its main gives: the relocatable
// layouts (beside the program) and the installed ones (a fixed way from it).
#include "app/data_folder.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The test program's own folder, from the system rather than from the front end.
const std::filesystem::path HERE = std::filesystem::read_symlink("/proc/self/exe").parent_path();

std::string normal(const std::filesystem::path& path) {
    return path.lexically_normal().string();
}

TEST(InstallLayout, TheDataLieBesideTheProgramOrTheWayItsMainGivesFromIt) {
    struct Case {
        const char* way;
        std::filesystem::path folder;
    };
    const Case cases[] = {
        {"", HERE / ""},
        {"../share/games/lanzette/", HERE.parent_path() / "share/games/lanzette/"},
        {"../../share/games/lanzette/", HERE.parent_path().parent_path() / "share/games/lanzette/"},
        {"data/", HERE / "data/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lanzette::data_folder(c.way), normal(c.folder)) << c.way;
}

// No locale/ lies beside the test program, as beside an installed one.
TEST(InstallLayout, CataloguesComeFromTheInstalledWayWhenNoneLieBesideTheProgram) {
    ASSERT_FALSE(std::filesystem::exists(HERE / "locale"));
    struct Case {
        const char* way;
        std::filesystem::path folder;
    };
    const Case cases[] = {
        {"", HERE / "locale/"},
        {"../../share/locale", HERE.parent_path().parent_path() / "share/locale/"},
        {"../share/locale/", HERE.parent_path() / "share/locale/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normal(lanzette::catalogue_folder(c.way)), normal(c.folder)) << c.way;
}

} // namespace
