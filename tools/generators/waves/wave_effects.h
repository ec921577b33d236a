#pragma once

#include <vector>

namespace wave {

// The crash: a heavy hit, then rubble and shards crumbling away (about 0.9 s).
std::vector<float> crash();

// The slide: a whoosh of air that swells and passes (about 0.55 s).
std::vector<float> slide();

} // namespace wave
