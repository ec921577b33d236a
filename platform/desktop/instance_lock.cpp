/*
 * Detects a second running copy of the game through an exclusive flock on a file.
 * instance_lock_places() lists the candidate files, take_instance_lock() tries them in order, and
 * another_instance_running() keeps the winning descriptor open, since closing it would drop the
 * lock. The system releases the lock when the process ends, so a leftover file does not count as a
 * running game.
 */
#include "platform/desktop/instance_lock.h"
#include "platform/desktop/home_folder.h"
#include "seam/program.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

constexpr const char* LOCK_NAME = "lanzette.lock";

int held_lock_fd = -1;

// A process forked from the game (SDL draws a message box in one) could outlive it: it
// must not keep the lock.
void close_lock_in_child() {
    // A fork shares the lock, which lasts until the last copy of the descriptor is closed; closing
    // the child's copy leaves the parent's lock in place.
    close(held_lock_fd);
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Makes the folders on the way to path that are missing, private to the user.
void make_folders_for(const std::string& path) {
    // Starts at 1 to skip the root's slash. For "/a/b/c.lock" it makes "/a" and "/a/b"; mkdir
    // simply fails for those that exist.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

// A file in a shared folder could be anyone's: it must be a plain file, ours, private.
bool ours_alone(int fd) {
    struct stat st {};
    // Any permission for group or others rules the file out: 0600 & 077 is 0, but 0644 & 077 is
    // 044.
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

int open_lock_file(const LockPlace& place) {
    // O_NOFOLLOW refuses a symbolic link in the file's place, and O_CLOEXEC keeps programs started
    // from the game from inheriting the lock.
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = open(place.path.c_str(), flags, 0600);
    if (fd < 0 && place.make_folder) {
        make_folders_for(place.path);
        fd = open(place.path.c_str(), flags, 0600);
    }
    if (fd >= 0 && !ours_alone(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::vector<LockPlace> instance_lock_places() {
    std::vector<LockPlace> places;
    if (std::string runtime = variable("XDG_RUNTIME_DIR"); !runtime.empty())
        places.push_back({runtime + "/" + LOCK_NAME, false});
    std::string cache = variable("XDG_CACHE_HOME");
    if (cache.empty() && !home_folder().empty()) cache = home_folder() + "/.cache";
    if (!cache.empty()) places.push_back({cache + "/lanzette/" + LOCK_NAME, true});
    std::string temp = variable("TMPDIR");
    if (temp.empty()) temp = "/tmp";
    places.push_back({temp + "/lanzette-" + std::to_string(getuid()) + ".lock", false});
    return places;
}

InstanceLock take_instance_lock(const std::vector<LockPlace>& places) {
    InstanceLock lock;
    for (const LockPlace& place : places) {
        const int fd = open_lock_file(place);
        if (fd < 0) continue;
        lock.path = place.path;
        // A refused lock ends the search: going on to the next place would let two games each hold
        // a lock of their own.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            lock.state = LockState::held_elsewhere;
            return lock;
        }
        lock.state = LockState::taken;
        lock.fd = fd;
        return lock;
    }
    return lock;
}

bool another_instance_running() {
    static bool held = false;
    // A second open of the same file conflicts with the first even within one process, so without
    // this a repeated call would report the game itself.
    if (held) return false;
    const InstanceLock lock = take_instance_lock(instance_lock_places());
    if (lock.state == LockState::unavailable)
        std::fprintf(stderr, "lanzette: no place for the one-instance lock; running without it\n");
    held = lock.state == LockState::taken;
    if (held) {
        held_lock_fd = lock.fd;
        pthread_atfork(nullptr, nullptr, close_lock_in_child);
    }
    return lock.state == LockState::held_elsewhere;
}

} // namespace platform
