#pragma once

#include <string>

namespace platform {

// Windows speaks UTF-16 where the game speaks UTF-8.
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

} // namespace platform
