/*
 * Runs the built game as a separate process with something it needs taken away, and checks that it
 * ends with status 1 and names what is missing. The fixture gives each test a temporary folder,
 * and its helpers build the environment settings that run_game puts in front of the command. Exit
 * status and printed text come back together in a GameRun.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The status stays -1 when the command could not be started or did not exit normally, so it cannot
// pass for the expected 1.
struct GameRun {
    int status = -1;
    std::string output;
};

// Starts the game headless with extra environment settings; it must end by itself.
GameRun run_game(const std::string& program, const std::string& environment) {
    // Starting in /tmp keeps the game from finding its files through the test's working directory.
    // A game that hangs is stopped after 20 s, and timeout then reports 124, which fails the check
    // for 1.
    const std::string command = "cd /tmp && " + environment +
                                " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 '" +
                                program + "' 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Read to the end before pclose, so that a game that prints a lot does not block on a full
    // pipe.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class GameParts : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char name[] = "/tmp/lanzette-parts-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        fs::create_directory(dir / "runtime");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string lock_folder() const {
        return "XDG_RUNTIME_DIR='" + (dir / "runtime").string() + "'";
    }

    // Fontconfig reads this file in place of the system's, so the game sees fonts from the given
    // folders only. The cache goes into the test's folder too.
    std::string font_config(const std::string& folders) const {
        const fs::path file = dir / "fonts.conf";
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>" << folders << "<cachedir>"
                            << (dir / "fontcache").string() << "</cachedir></fontconfig>\n";
        return "FONTCONFIG_FILE='" + file.string() + "'";
    }
};

} // namespace

TEST_F(GameParts, WithoutAFontForItsTextsTheGameSaysWhichAndWhereFromAndEnds) {
    struct Case {
        std::string folders, family, package;
    };
    // With no folders at all, Century Gothic must be reported. The second case supplies the
    // urw-base35 folder, which has to exist on the machine, so that the report moves on to
    // IPAPGothic.
    const Case cases[] = {
        {"", "Century Gothic", "fonts-urw-base35"},
        {"<dir>/usr/share/fonts/type1/urw-base35</dir>", "IPAPGothic", "fonts-ipafont-gothic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const GameRun run = run_game(std::string(LANZETTE_BUILD_DIR) + "/lanzette",
                                     lock_folder() + " " + font_config(c.folders));
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("「" + c.family + "」"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.package), std::string::npos) << run.output;
    }
}

TEST_F(GameParts, AMissingOrDamagedPictureIsNamedAndTheGameEnds) {
    const fs::path build = LANZETTE_BUILD_DIR;
    // The test spoils the pictures, so it works on a copy of the program with its pictures folder
    // beside it.
    fs::copy_file(build / "lanzette", dir / "lanzette");
    fs::copy(build / "pictures", dir / "pictures");
    for (const char* picture : {"wall.bmp", "star.bmp", "splash.bmp", "title.bmp", "icon.bmp"}) {
        SCOPED_TRACE(picture);
        const fs::path path = dir / "pictures" / picture;
        fs::rename(path, dir / "kept.bmp");
        GameRun run = run_game((dir / "lanzette").string(), lock_folder());
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(path.string()), std::string::npos) << run.output;
        std::ofstream(path) << "not a picture";
        run = run_game((dir / "lanzette").string(), lock_folder());
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(path.string()), std::string::npos) << run.output;
        // The rename replaces the damaged file, so the next round again has just one bad picture.
        fs::rename(dir / "kept.bmp", path);
    }
}
