// Reading stage files: the shipped one, and one-line files of 10 MB and of the largest size the
// game reads, whose characters after the fortieth are no cells. Reports the time and the growth
// of peak memory of each, and fails when a long line costs more than its targets.
// Usage: bench/stage_file_bench (from the build folder's bench/).
#include "platform/clock.h"
#include "stage/stage_file.h"
#include "state/game_state.h"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace lanzette;

namespace {

constexpr double LONG_LINE_MS = 250;
constexpr long LONG_LINE_KIB = 8 * 1024;

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line of single-byte, double-byte and unassigned double-byte characters.
std::string long_line(std::size_t bytes) {
    const std::string pattern = "a\x81\xA0\x85\x40\x82\x72";
    std::string line;
    line.reserve(bytes);
    while (line.size() + pattern.size() <= bytes)
        line += pattern;
    line.resize(bytes, 'a');
    return line;
}

// Reads the text once, reports it, and says whether it met the given targets.
bool report(const char* name, const std::string& bytes, double target_ms, long target_kib) {
    StageMap map{};
    StartTable starts{};
    const long before = peak_kib();
    const double start = platform::now_ms();
    read_stages(bytes, map, starts);
    const double ms = platform::now_ms() - start;
    const long growth = peak_kib() - before;
    std::printf("%-24s %10zu bytes %9.1f ms  peak +%ld KiB\n", name, bytes.size(), ms, growth);
    return ms <= target_ms && growth <= target_kib;
}

} // namespace

int main() {
    std::ifstream shipped("../lumodat.dat", std::ios::binary);
    if (!shipped) {
        std::fprintf(stderr, "no ../lumodat.dat: run from the build folder's bench/\n");
        return 2;
    }
    const std::string stages{std::istreambuf_iterator<char>(shipped), {}};
    bool met = report("shipped lumodat.dat", stages, LONG_LINE_MS, LONG_LINE_KIB);
    met = report("one 10 MB line", long_line(10'000'000), LONG_LINE_MS, LONG_LINE_KIB) && met;
    met =
        report("one 16 MiB line", long_line(STAGE_FILE_LIMIT), LONG_LINE_MS, LONG_LINE_KIB) && met;
    if (!met)
        std::printf("FAIL: a line longer than 40 characters costs more than %.0f ms or %ld KiB\n",
                    LONG_LINE_MS, LONG_LINE_KIB);
    return met ? 0 : 1;
}
