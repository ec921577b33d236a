#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// What one of our programs printed (standard output and error) and its exit status.
struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;
};

// The shell command that runs a program of the build folder with one argument (none when empty).
inline std::string program_command(const std::string& program, const std::string& argument) {
    return "'" + std::string(LANZETTE_BUILD_DIR) + "/" + program + "' " +
           (argument.empty() ? "" : "'" + argument + "'");
}

// Runs a shell command, its standard error joined to its output.
inline ProgramRun run_command(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::string output;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        run.lines.push_back(line);
    return run;
}

// Runs a program of the build folder with one argument (none when empty).
inline ProgramRun run_program(const std::string& program, const std::string& argument) {
    return run_command(program_command(program, argument));
}
