#pragma once

#include <string>

namespace platform {

// $HOME, or the user's home in the user database when it is unset or empty; empty when
// neither names one.
std::string home_folder();

} // namespace platform
