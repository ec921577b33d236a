#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>

namespace fuzz {

// Ends the run as a crash, so that libFuzzer keeps the input, when what must hold does not. The
// line goes where the sanitizers report, which stays open when the run closes standard error.
inline void require(bool holds, const char* what) {
    if (holds) return;
    __sanitizer_report_error_summary(("does not hold: " + std::string(what)).c_str());
    std::abort();
}

} // namespace fuzz
