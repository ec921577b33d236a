/*
 * Checks that apply_mute leaves a filled buffer alone while muting is off and zeroes it whole once
 * muting is on; the flag outlives each call, so the test ends by clearing it.
 */
#include "sound/mute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(Mute, SilencesTheWholeMixedBufferOnlyWhileMuted) {
    std::vector<std::uint8_t> buffer(4096, 0x5A);
    sound::set_muted(false);
    sound::apply_mute(nullptr, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0x5A), 4096);
    sound::set_muted(true);
    EXPECT_TRUE(sound::muted());
    sound::apply_mute(nullptr, buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), 4096);
    sound::set_muted(false);
    EXPECT_FALSE(sound::muted());
}

} // namespace
