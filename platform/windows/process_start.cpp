/*
 * Sets the system timer to one-millisecond steps and turns the UTF-16 command line into UTF-8
 * arguments, starting at word 1.
 */
#include "platform/windows/process_start.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

namespace platform {

void prepare_process() {
    timeBeginPeriod(1);
}

std::vector<std::string> command_line_arguments() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(narrow(words[i]));
    // The array and its strings are one block, freed once they are copied.
    LocalFree(words);
    return args;
}

} // namespace platform
