/*
 * Draws repeatable numbers from one shared Mersenne Twister.
 */
#include "state/random.h"

#include <random>

namespace lanzette {

namespace {

constexpr unsigned SEED = 20061224;

std::mt19937& generator() {
    static std::mt19937 gen(SEED);
    return gen;
}

} // namespace

double rnd() {
    // The largest draw, 4294967295, still gives a result below 1.
    return generator()() / 4294967296.0;
}

void restart_random() {
    generator().seed(SEED);
}

} // namespace lanzette
