#include "seam/program.h"

#include <vector>

namespace platform {

namespace {

std::vector<void (*)()>& cleanups() {
    static std::vector<void (*)()> all;
    return all;
}

} // namespace

void at_program_end(void (*cleanup)()) {
    cleanups().push_back(cleanup);
}

void run_program_end_cleanups() {
    // The last registered first: it may use what came before it.
    for (auto it = cleanups().rbegin(); it != cleanups().rend(); ++it)
        (*it)();
}

} // namespace platform
