// What each soundfont found on this machine costs the game's start-up, run after run of
// the real start-up in a real window (Xvfb will do): the calibration count with the whole
// program pinned to one core; then, free, the wait window's time, start to title, the
// title music's first note after the title shows, the longest synthesizer render call from
// that note through a stage start, and peak resident memory on the title. "none" plays no
// music at all.
// Usage: soundfont_bench [RUNS] (it sits beside the game, as it runs the game's start-up).
// Prints every run, then each figure's median and range, then the targets; exits 1 when
// one is missed.
#include "app/start_up.h"
#include "bench_game.h"
#include "platform/desktop/mouse_input.h"
#include "platform/desktop/sdl_window.h"
#include "platform/event_pump.h"
#include "platform/program.h"
#include "sound/desktop/audio_output.h"
#include "sound/desktop/soundfont.h"
#include "state/game_state.h"
#include "ui/game_window.h"
#include "ui/wait_window.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* NO_SOUNDFONT = "none";
constexpr double BUFFER_MS = 1000.0 * sound::OUTPUT_BUFFER_FRAMES / sound::OUTPUT_RATE;
constexpr double TITLE_MS = 3000;
constexpr double STAGE_MS = 5000;

double now_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- One run, in a process of its own ----

using RenderHook = void(SDLCALL*)(void*, Uint8*, int);
RenderHook game_render = nullptr;
std::atomic<double> first_note_ms{0};
std::atomic<double> longest_render_ms{0};
std::atomic<int> renders_over_buffer{0};

void SDLCALL timed_render(void* synth, Uint8* stream, int length) {
    double start = now_ms();
    game_render(synth, stream, length);
    double took = now_ms() - start;
    if (first_note_ms == 0) {
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        if (std::any_of(samples, samples + length / 2, [](Sint16 s) { return std::abs(s) > 32; }))
            first_note_ms = now_ms();
        return;
    }
    if (took > longest_render_ms) longest_render_ms = took;
    if (took > BUFFER_MS) ++renders_over_buffer;
}

double wait_window_shown_ms = 0;
double wait_window_hidden_ms = 0;
double title_shown_ms = 0;

int SDLCALL watch_windows(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    SDL_Window* window = SDL_GetWindowFromID(event->window.windowID);
    bool wait_window = window && window == platform::sdl_window(lanzette::Form0);
    bool game_window = window && window == platform::sdl_window(lanzette::Form1);
    if (event->window.event == SDL_WINDOWEVENT_SHOWN && wait_window)
        wait_window_shown_ms = now_ms();
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN && wait_window)
        wait_window_hidden_ms = now_ms();
    if (event->window.event == SDL_WINDOWEVENT_SHOWN && game_window && title_shown_ms == 0)
        title_shown_ms = now_ms();
    return 1;
}

void pump_for(double ms) {
    double until = now_ms() + ms;
    while (now_ms() < until)
        platform::pump_events_waiting();
}

double peak_memory_mib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

[[noreturn]] void measure(const std::string& soundfont, double started_ms, bool pinned) {
    if (pinned) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(0, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    static SilentDevice silent;
    if (soundfont == NO_SOUNDFONT)
        sound::set_media_device(&silent);
    else
        setenv("SDL_SOUNDFONTS", soundfont.c_str(), 1);
    // Paced like a sound card, into nothing.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    // The stage file is read from the current folder, as when the game is started beside it.
    std::filesystem::current_path(platform::program_folder());
    SDL_AddEventWatch(watch_windows, nullptr);

    lanzette::Main(lanzette::CHECKER_ADVICE);
    double title_done_ms = now_ms();
    pump_for(TITLE_MS);
    double memory = peak_memory_mib();
    platform::push_mouse_button(lanzette::Form1, true, 320, 256);
    platform::push_mouse_button(lanzette::Form1, false, 320, 256);
    pump_for(STAGE_MS);

    double title = title_shown_ms;
    double wait_window = wait_window_hidden_ms - wait_window_shown_ms;
    if (pinned)
        std::printf("%s pinned_wait_ticks %.0f\n", soundfont.c_str(), lanzette::wait_ticks);
    else
        std::printf("%s wait_ticks %.0f wait_window_ms %.0f start_to_title_ms %.0f "
                    "title_after_wait_window_ms %.0f before_wait_window_ms %.0f "
                    "first_note_ms %.0f longest_render_ms %.1f renders_over_buffer %d "
                    "peak_memory_mib %.1f stage_started %d show_title_ms %.0f\n",
                    soundfont.c_str(), lanzette::wait_ticks, wait_window, title - started_ms,
                    title - started_ms - wait_window, wait_window_shown_ms - started_ms,
                    first_note_ms > 0 ? first_note_ms - title : -1, longest_render_ms.load(),
                    renders_over_buffer.load(), memory, int(lanzette::stage_live),
                    title_done_ms - title);
    platform::end_program(0);
}

// ---- The runs and their figures ----

using Figures = std::map<std::string, double>;

Figures run_once(const std::string& soundfont, bool pinned) {
    std::string runtime = (std::filesystem::temp_directory_path() / "lanzette-bench-XXXXXX");
    if (!mkdtemp(runtime.data())) return {};
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {};
    std::string started = std::to_string(now_ms());
    pid_t child = fork();
    if (child == 0) {
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[0]);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        execl("/proc/self/exe", "soundfont_bench", "--measure", soundfont.c_str(), started.c_str(),
              pinned ? "pinned" : "free", nullptr);
        std::_Exit(127);
    }
    close(pipe_ends[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(got));
    close(pipe_ends[0]);
    waitpid(child, nullptr, 0);
    std::filesystem::remove_all(runtime);
    std::printf("%s", output.c_str());

    Figures figures;
    std::istringstream words(output);
    std::string name, value;
    words >> name;
    while (words >> name >> value)
        figures[name] = std::atof(value.c_str());
    return figures;
}

struct Spread {
    double median, low, high;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

bool check(bool met, const std::string& what) {
    std::printf("%s %s\n", met ? "met   " : "MISSED", what.c_str());
    return met;
}

} // namespace

// Wraps the mixer's music hook, through which the synthesizer renders, to time each call.
extern "C" void Mix_HookMusic(RenderHook render, void* arg) {
    using Real = void (*)(RenderHook, void*);
    static auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "Mix_HookMusic"));
    game_render = render;
    real(render ? timed_render : nullptr, arg);
}

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--measure") == 0)
        measure(argv[2], std::atof(argv[3]), std::strcmp(argv[4], "pinned") == 0);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::vector<std::string> soundfonts = {NO_SOUNDFONT};
    for (const std::string& found : sound::soundfont_candidates())
        soundfonts.push_back(std::filesystem::canonical(found));
    std::map<std::string, std::map<std::string, std::vector<double>>> all;
    // Each round runs every soundfont once, so that a change in the machine's load falls
    // on all of them alike.
    for (int run = 0; run < runs; ++run)
        for (const std::string& soundfont : soundfonts)
            for (bool pinned : {true, false})
                for (const auto& [name, value] : run_once(soundfont, pinned))
                    all[soundfont][name].push_back(value);

    std::printf("\nmedian [low high] of %d runs\n", runs);
    for (const std::string& soundfont : soundfonts) {
        std::printf("%s\n", soundfont.c_str());
        for (const auto& [name, values] : all[soundfont]) {
            Spread s = spread(values);
            std::printf("  %-28s %8.1f [%.1f %.1f]\n", name.c_str(), s.median, s.low, s.high);
        }
    }

    std::printf("\ntargets\n");
    bool met = true;
    std::vector<double> ticks;
    for (const std::string& soundfont : soundfonts) {
        auto& figures = all[soundfont];
        if (figures["wait_ticks"].empty() || figures["pinned_wait_ticks"].empty()) {
            met = check(false, soundfont + ": no figures");
            continue;
        }
        ticks.push_back(spread(figures["pinned_wait_ticks"]).median);
        met &= check(spread(figures["title_after_wait_window_ms"]).median <= 150,
                     soundfont + ": start to title within the wait window's time + 150 ms");
        met &= check(spread(figures["stage_started"]).low == 1,
                     soundfont + ": the stage started, every run");
        if (soundfont == NO_SOUNDFONT) continue;
        met &= check(spread(figures["first_note_ms"]).high <= 50,
                     soundfont + ": title music within 50 ms of the title, every run");
        met &= check(spread(figures["first_note_ms"]).low >= 0, soundfont + ": music heard");
        met &= check(spread(figures["renders_over_buffer"]).high == 0,
                     soundfont + ": no render call longer than one buffer, every run");
        double limit = soundfont.find("TimGM6mb") != std::string::npos  ? 44
                       : soundfont.find("FluidR3") != std::string::npos ? 64
                                                                        : 0;
        if (limit > 0)
            met &= check(spread(figures["peak_memory_mib"]).median <= limit,
                         soundfont + ": peak memory on the title at most " +
                             std::to_string(int(limit)) + " MiB");
    }
    auto [low, high] = std::minmax_element(ticks.begin(), ticks.end());
    met &= check(!ticks.empty() && *high <= *low * 1.1,
                 "pinned wait_ticks medians within 10 % of each other");
    return met ? 0 : 1;
}
