#pragma once

#include <string>
#include <vector>

namespace platform {

struct LockPlace {
    std::string path;
    bool make_folder = false; // its folder may be made when missing

    bool operator==(const LockPlace&) const = default;
};

// Where the lock may live, best first: the user's runtime folder, the user's cache
// folder, then a file of the user's own in the system's temporary folder.
std::vector<LockPlace> instance_lock_places();

enum class LockState { taken, held_elsewhere, unavailable };

struct InstanceLock {
    LockState state = LockState::unavailable;
    std::string path; // the file that was locked or found locked
    int fd = -1;      // open while the lock is taken
};

// Locks the first place that can be used; a file that cannot be opened, or that is not a
// regular file of this user's alone, gives way to the next place.
InstanceLock take_instance_lock(const std::vector<LockPlace>& places);

} // namespace platform
