/*
 * Tests the lock file that keeps a second copy of the game from running: the places it may lie in,
 * the walk down that list when a place cannot be used, and what becomes of the lock when the game
 * forks. The fixture gives a test a fresh temporary folder and puts back the environment variables
 * that decide the places. Two tests hand their own list of places to take_instance_lock, while the
 * fork test goes through another_instance_running in a process of its own.
 */
#include "platform/desktop/instance_lock.h"
#include "seam/program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using platform::LockPlace;
using platform::LockState;

namespace {

class InstanceLock : public ::testing::Test {
  protected:
    std::string dir;

    void SetUp() override {
        char name[] = "/tmp/lanzette-lock-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        // The text "\x01" marks a variable that was not set, so that TearDown can unset it again
        // rather than leave it set to an empty text.
        for (const char* v : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME", "TMPDIR"})
            saved_[v] = std::getenv(v) ? std::getenv(v) : "\x01";
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value == "\x01")
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // An empty value unsets the variable, so a case writes "" for one that is missing from the
    // environment.
    static void set(const char* name, const std::string& value) {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }

  private:
    std::map<std::string, std::string> saved_;
};

std::string uid() {
    return std::to_string(getuid());
}

// Whether this process has a lock file of the game open.
bool holds_a_lock_file() {
    std::error_code error;
    // The entries here are links to what the descriptors have open, so one inherited over a fork
    // shows too. A link that cannot be read gives an empty path, which matches nothing.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error))
        if (std::filesystem::read_symlink(fd.path(), error).filename() == "lanzette.lock")
            return true;
    return false;
}

// Takes the game's lock, then forks as SDL does to draw a message box; exits 0 when the
// forked process holds no lock, 1 when it does, 2 when there was no lock to hold.
[[noreturn]] void take_the_lock_and_fork(const std::string& runtime_folder) {
    setenv("XDG_RUNTIME_DIR", runtime_folder.c_str(), 1);
    // Without a lock file open before the fork, finding none after it would prove nothing.
    if (platform::another_instance_running() || !holds_a_lock_file()) _exit(2);
    const pid_t box = fork();
    // The child leaves by _exit, so that it runs no exit handlers and flushes no buffers copied
    // from its parent.
    if (box == 0) _exit(holds_a_lock_file() ? 1 : 0);
    int status = -1;
    waitpid(box, &status, 0);
    // 3 means that the child did not exit by itself, for instance because a signal ended it.
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 3);
}

} // namespace

TEST_F(InstanceLock, PlacesFollowTheEnvironmentAndAlwaysEndInTheTemporaryFolder) {
    const std::string home_of_user = getpwuid(getuid())->pw_dir;
    struct Case {
        std::string runtime, cache, home, temp;
        std::vector<LockPlace> places;
    };
    // With HOME=/h alone, the list starts at /h/.cache and ends in /tmp. With HOME missing too,
    // the home folder comes from the user database. The flag is true for the cache places, whose
    // own subfolder may have to be made first.
    const Case cases[] = {
        {"/r",
         "/c",
         "/h",
         "/t",
         {{"/r/lanzette.lock", false},
          {"/c/lanzette/lanzette.lock", true},
          {"/t/lanzette-" + uid() + ".lock", false}}},
        {"",
         "",
         "/h",
         "",
         {{"/h/.cache/lanzette/lanzette.lock", true}, {"/tmp/lanzette-" + uid() + ".lock", false}}},
        {"",
         "",
         "",
         "",
         {{home_of_user + "/.cache/lanzette/lanzette.lock", true},
          {"/tmp/lanzette-" + uid() + ".lock", false}}},
    };
    for (const Case& c : cases) {
        set("XDG_RUNTIME_DIR", c.runtime);
        set("XDG_CACHE_HOME", c.cache);
        set("HOME", c.home);
        set("TMPDIR", c.temp);
        EXPECT_EQ(platform::instance_lock_places(), c.places) << c.runtime << c.home;
    }
}

// A runtime folder that is a file or missing must not switch the lock off.
TEST_F(InstanceLock, AnUnusableRuntimeFolderFallsBackToTheCacheAndStillKeepsASecondOut) {
    std::ofstream(dir + "/a-file") << "x";
    for (const std::string& runtime : {dir + "/a-file", dir + "/missing"}) {
        SCOPED_TRACE(runtime);
        const std::vector<LockPlace> places = {{runtime + "/lanzette.lock", false},
                                               {dir + "/cache/lanzette/lanzette.lock", true}};
        const platform::InstanceLock first = platform::take_instance_lock(places);
        ASSERT_EQ(first.state, LockState::taken);
        EXPECT_EQ(first.path, dir + "/cache/lanzette/lanzette.lock");
        // Nothing has made the cache folder before the first turn, so the mode read here is the
        // one that taking the lock gave it.
        struct stat st {};
        ASSERT_EQ(stat((dir + "/cache/lanzette").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // This comes from the same process, so the lock must belong to the open file: a lock held
        // per process would let it through.
        const platform::InstanceLock second = platform::take_instance_lock(places);
        EXPECT_EQ(second.state, LockState::held_elsewhere);
        EXPECT_EQ(second.path, first.path);
        // Frees the lock, or the next runtime folder's first take would find it held.
        close(first.fd);
    }
}

// In a shared folder, a file that another user could have made or can read is passed by.
TEST_F(InstanceLock, ASharedFolderFileThatIsNotOursAloneIsPassedBy) {
    const std::string open_file = dir + "/open.lock";
    close(open(open_file.c_str(), O_CREAT | O_WRONLY, 0644));
    // The umask may have taken bits away at creation; chmod makes sure that others can read the
    // file.
    chmod(open_file.c_str(), 0644);
    const std::string link = dir + "/link.lock";
    ASSERT_EQ(symlink((dir + "/elsewhere.lock").c_str(), link.c_str()), 0);
    const std::string good = dir + "/good.lock";
    const platform::InstanceLock lock =
        platform::take_instance_lock({{open_file, false}, {link, false}, {good, false}});
    EXPECT_EQ(lock.state, LockState::taken);
    EXPECT_EQ(lock.path, good);
    close(lock.fd);
    // The good place is left out now, so passing by the other two leaves nothing to take.
    EXPECT_EQ(platform::take_instance_lock({{open_file, false}, {link, false}}).state,
              LockState::unavailable);
}

// The lock must go with the game, not stay with a box's process that outlives it.
TEST_F(InstanceLock, AProcessForkedFromTheGameHoldsNoLock) {
    // The helper runs in the death test's own process, so its lock and its changed environment end
    // with it.
    EXPECT_EXIT(take_the_lock_and_fork(dir), ::testing::ExitedWithCode(0), "");
}
