// What each soundfont found on this machine costs the game's start-up, run after run of
// the real start-up in a real window (Xvfb will do): the calibration count with the whole
// program pinned to one core; then, free, the wait window's time, start to title, the
// title music's first note after the title shows, the synthesizer's render calls through a
// stage start (the longest of them, and what it spent its time on: processor, page faults,
// waits, other threads; files opened), and peak resident memory on the title, at scale 1.
// "none" plays no music at all; it also runs at scale 4, for the memory that a larger
// window takes. Every time is taken on one clock, from before the run's process starts.
// Usage: soundfont_bench [RUNS] (it sits beside the game, as it runs the game's start-up).
// Prints every run, then each figure's median and range, then the targets; exits 1 when
// one is missed, or when a run lacks a figure or gives a time outside the run.
#include "app/start_up.h"
#include "bench_game.h"
#include "platform/desktop/mouse_input.h"
#include "platform/desktop/sdl_window.h"
#include "platform/event_pump.h"
#include "platform/view.h"
#include "seam/program.h"
#include "sound/desktop/sound_output.h"
#include "sound/desktop/soundfont.h"
#include "state/game_state.h"
#include "ui/game_window.h"
#include "ui/wait_window.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* NO_SOUNDFONT = "none";
constexpr double BUFFER_MS = 1000.0 * sound::OUTPUT_BUFFER_FRAMES / sound::OUTPUT_RATE;
constexpr double TITLE_MS = 3000;
constexpr double STAGE_MS = 5000;
constexpr int LARGE_SCALE = 4;
// The window's own surface at scale 1: 640 x 512 pixels of 4 bytes.
constexpr double WINDOW_SURFACE_MIB = 640.0 * 512 * 4 / (1024 * 1024);
// How much what the program allocates may differ between runs alike: a fifth of a picture.
constexpr double ALLOCATED_VARIATION_MIB = 0.25;

// The steady clock counts from the same origin in every process on Linux, so the parent's start
// time can be subtracted from times taken in the child.
double now_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- One run, in a process of its own ----

using RenderHook = void(SDLCALL*)(void*, Uint8*, int);
RenderHook game_render = nullptr;
std::atomic<double> first_note_ms{0};

// What a render call did with its time: its wall and processor time, the page faults it
// took, how often it waited for something (a lock, a page from disk) and how often the
// system gave its core to another thread.
struct Render {
    double wall_ms = 0;
    double cpu_ms = 0;
    long faults = 0;
    long major_faults = 0;
    long waits = 0;
    long preempted = 0;
};

struct ThreadUse {
    double cpu_ms;
    rusage use;
};

ThreadUse thread_use() {
    ThreadUse now{};
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    now.cpu_ms = cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6;
    getrusage(RUSAGE_THREAD, &now.use);
    return now;
}

std::mutex renders_lock;
Render longest_render;
int renders_over_buffer = 0;
// How often render calls waited, all of them together.
long render_waits = 0;
// Files that render calls opened: FluidSynth opens the soundfont to load a preset's samples
// that are not in memory, which pinning them all at start-up should leave it no cause to do.
std::atomic<int> files_opened_in_renders{0};
thread_local bool rendering = false;

void SDLCALL timed_render(void* synth, Uint8* stream, int length) {
    const ThreadUse before = thread_use();
    double start = now_ms();
    rendering = true;
    game_render(synth, stream, length);
    rendering = false;
    double took = now_ms() - start;
    const ThreadUse after = thread_use();
    if (first_note_ms == 0) {
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        if (std::any_of(samples, samples + length / 2, [](Sint16 s) { return std::abs(s) > 32; }))
            first_note_ms = now_ms();
    }
    std::lock_guard<std::mutex> hold(renders_lock);
    if (took > BUFFER_MS) ++renders_over_buffer;
    render_waits += after.use.ru_nvcsw - before.use.ru_nvcsw;
    if (took <= longest_render.wall_ms) return;
    longest_render = Render{took,
                            after.cpu_ms - before.cpu_ms,
                            after.use.ru_minflt - before.use.ru_minflt,
                            after.use.ru_majflt - before.use.ru_majflt,
                            after.use.ru_nvcsw - before.use.ru_nvcsw,
                            after.use.ru_nivcsw - before.use.ru_nivcsw};
}

double wait_window_shown_ms = 0;
double wait_window_hidden_ms = 0;
double title_shown_ms = 0;
Uint32 wait_window_id = 0;

int SDLCALL watch_windows(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    const Uint32 id = event->window.windowID;
    SDL_Window* window = SDL_GetWindowFromID(id);
    bool game_window = window && window == platform::sdl_window(lanzette::Form1);
    if (event->window.event == SDL_WINDOWEVENT_SHOWN && window &&
        window == platform::sdl_window(lanzette::Form0) && wait_window_id == 0) {
        wait_window_id = id;
        wait_window_shown_ms = now_ms();
    }
    // The wait window is unloaded: SDL reports it hidden while it goes, when Form0 has
    // already let go of it, so it is known by its id.
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN && id == wait_window_id &&
        wait_window_hidden_ms == 0)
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

// A figure of /proc/self/status in MiB: VmHWM, the peak resident memory; RssAnon and
// RssShmem, what the program allocated and shares with the X server (the window surface).
double status_mib(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(name + ":")) return std::atof(line.c_str() + name.size() + 1) / 1024;
    return 0;
}

// Adds a figure to a run's line.
void put(std::string& line, const char* name, double value) {
    char figure[96];
    std::snprintf(figure, sizeof figure, " %s %.1f", name, value);
    line += figure;
}

[[noreturn]] void measure(const std::string& soundfont, double started_ms, bool pinned, int scale) {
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
    platform::set_view(platform::View{scale, false});

    lanzette::Main(lanzette::CHECKER_ADVICE);
    double title_done_ms = now_ms();
    pump_for(TITLE_MS);
    double memory = status_mib("VmHWM");
    double allocated = status_mib("RssAnon") + status_mib("RssShmem");
    platform::push_mouse_button(lanzette::Form1, true, 320, 256);
    platform::push_mouse_button(lanzette::Form1, false, 320, 256);
    pump_for(STAGE_MS);

    // A time stamp that was never taken leaves out the figures that need it.
    std::string line = soundfont;
    if (pinned) {
        put(line, "pinned_wait_ticks", lanzette::wait_ticks);
    } else {
        put(line, "wait_ticks", lanzette::wait_ticks);
        const double title = title_shown_ms;
        if (wait_window_shown_ms > 0)
            put(line, "before_wait_window_ms", wait_window_shown_ms - started_ms);
        if (wait_window_shown_ms > 0 && wait_window_hidden_ms > 0)
            put(line, "wait_window_ms", wait_window_hidden_ms - wait_window_shown_ms);
        if (title > 0) {
            put(line, "start_to_title_ms", title - started_ms);
            put(line, "show_title_ms", title_done_ms - title);
        }
        if (title > 0 && wait_window_shown_ms > 0 && wait_window_hidden_ms > 0)
            put(line, "title_after_wait_window_ms",
                title - started_ms - (wait_window_hidden_ms - wait_window_shown_ms));
        if (title > 0 && first_note_ms > 0) put(line, "first_note_ms", first_note_ms - title);
        std::lock_guard<std::mutex> hold(renders_lock);
        put(line, "longest_render_ms", longest_render.wall_ms);
        put(line, "longest_render_cpu_ms", longest_render.cpu_ms);
        put(line, "longest_render_faults", double(longest_render.faults));
        put(line, "longest_render_major_faults", double(longest_render.major_faults));
        put(line, "longest_render_waits", double(longest_render.waits));
        put(line, "longest_render_preempted", double(longest_render.preempted));
        put(line, "renders_over_buffer", renders_over_buffer);
        put(line, "render_waits", double(render_waits));
        put(line, "files_opened_in_renders", files_opened_in_renders);
        put(line, "peak_memory_mib", memory);
        put(line, "allocated_memory_mib", allocated);
        put(line, "stage_started", int(lanzette::stage_live));
    }
    std::printf("%s\n", line.c_str());
    platform::end_program(0);
}

// ---- The runs and their figures ----

using Figures = std::map<std::string, double>;

// What one run measures: a soundfont, pinned or free, at a scale.
struct Kind {
    std::string soundfont;
    bool pinned;
    int scale;

    std::string name() const {
        return scale == 1 ? soundfont : soundfont + " at scale " + std::to_string(scale);
    }
    // The figures that the run must give.
    std::vector<std::string> figures() const {
        if (pinned) return {"pinned_wait_ticks"};
        std::vector<std::string> all = {
            "wait_ticks",        "before_wait_window_ms", "wait_window_ms",
            "start_to_title_ms", "show_title_ms",         "title_after_wait_window_ms",
            "longest_render_ms", "renders_over_buffer",   "files_opened_in_renders",
            "peak_memory_mib",   "allocated_memory_mib",  "stage_started"};
        if (soundfont != NO_SOUNDFONT) all.push_back("first_note_ms");
        return all;
    }
};

// Runs that gave no sound figures: each a line of its own under the targets.
std::vector<std::string> unsound;

Figures run_once(const Kind& kind, int round) {
    std::string runtime = (std::filesystem::temp_directory_path() / "lanzette-bench-XXXXXX");
    if (!mkdtemp(runtime.data())) return {};
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {};
    const double started_ms = now_ms();
    std::string started = std::to_string(started_ms);
    std::string scale = std::to_string(kind.scale);
    pid_t child = fork();
    if (child == 0) {
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[0]);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        execl("/proc/self/exe", "soundfont_bench", "--measure", kind.soundfont.c_str(),
              started.c_str(), kind.pinned ? "pinned" : "free", scale.c_str(), nullptr);
        std::_Exit(127);
    }
    close(pipe_ends[1]);
    std::string output;
    char buffer[512];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(got));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const double run_ms = now_ms() - started_ms;
    std::filesystem::remove_all(runtime);
    std::printf("%s", output.c_str());

    Figures figures;
    std::istringstream words(output);
    std::string name, value;
    words >> name;
    while (words >> name >> value)
        figures[name] = std::atof(value.c_str());

    const std::string run = kind.name() + (kind.pinned ? " pinned" : "") + ", round " +
                            std::to_string(round + 1) + ": ";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        unsound.push_back(run + "the run did not end well (status " + std::to_string(status) + ")");
    for (const std::string& wanted : kind.figures())
        if (!figures.contains(wanted)) unsound.push_back(run + "no " + wanted);
    char line[256];
    for (const auto& [figure, ms] : figures) {
        if (!figure.ends_with("_ms") || (ms >= 0 && ms <= run_ms)) continue;
        std::snprintf(line, sizeof line, "%s %.1f ms, outside the run's %.1f ms", figure.c_str(),
                      ms, run_ms);
        unsound.push_back(run + line);
    }
    return figures;
}

struct Spread {
    double median, low, high;
};

// Sorts its own copy. With an even count the median is the upper of the middle two: of four
// values, the third smallest. The values must not be empty.
Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

bool check(bool met, const std::string& what) {
    std::printf("%s %s\n", met ? "met   " : "MISSED", what.c_str());
    return met;
}

} // namespace

// Counts the files that render calls open; FluidSynth reads soundfonts through fopen.
extern "C" FILE* fopen(const char* path, const char* mode) {
    using Real = FILE* (*)(const char*, const char*);
    static auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fopen"));
    if (rendering) ++files_opened_in_renders;
    return real(path, mode);
}

// Wraps the mixer's music hook, through which the synthesizer renders, to time each call.
extern "C" void Mix_HookMusic(RenderHook render, void* arg) {
    using Real = void (*)(RenderHook, void*);
    // The program's own definition is found before the library's; RTLD_NEXT looks past it to the
    // mixer's.
    static auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "Mix_HookMusic"));
    // Must be set before the hook is installed, as the audio thread may call timed_render at once.
    game_render = render;
    real(render ? timed_render : nullptr, arg);
}

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--measure") == 0)
        measure(argv[2], std::atof(argv[3]), std::strcmp(argv[4], "pinned") == 0,
                std::atoi(argv[5]));
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::vector<std::string> soundfonts = {NO_SOUNDFONT};
    for (const std::string& found : sound::soundfont_candidates())
        soundfonts.push_back(std::filesystem::canonical(found));
    std::vector<Kind> kinds;
    for (const std::string& soundfont : soundfonts)
        for (bool pinned : {true, false})
            kinds.push_back({soundfont, pinned, 1});
    const Kind large{NO_SOUNDFONT, false, LARGE_SCALE};
    kinds.push_back(large);
    std::map<std::string, std::map<std::string, std::vector<double>>> all;
    // Each round runs every kind once, so that a change in the machine's load falls on all
    // of them alike.
    for (int round = 0; round < runs; ++round)
        for (const Kind& kind : kinds)
            for (const auto& [name, value] : run_once(kind, round))
                all[kind.name()][name].push_back(value);

    std::printf("\nmedian [low high] of %d runs\n", runs);
    for (const auto& [kind, figures] : all) {
        std::printf("%s\n", kind.c_str());
        for (const auto& [name, values] : figures) {
            Spread s = spread(values);
            std::printf("  %-28s %8.1f [%.1f %.1f]\n", name.c_str(), s.median, s.low, s.high);
        }
    }

    std::printf("\ntargets\n");
    bool met = true;
    for (const std::string& what : unsound)
        met = check(false, what);
    if (unsound.empty()) check(true, "every run gave every figure, each time within its run");
    std::vector<double> ticks;
    for (const std::string& soundfont : soundfonts) {
        auto& figures = all[soundfont];
        if (figures["wait_ticks"].empty() || figures["pinned_wait_ticks"].empty()) {
            met = check(false, soundfont + ": no figures");
            continue;
        }
        ticks.push_back(spread(figures["pinned_wait_ticks"]).median);
        if (!figures["title_after_wait_window_ms"].empty())
            met &= check(spread(figures["title_after_wait_window_ms"]).median <= 150,
                         soundfont + ": start to title within the wait window's time + 150 ms");
        met &= check(spread(figures["stage_started"]).low == 1,
                     soundfont + ": the stage started, every run");
        double limit = soundfont == NO_SOUNDFONT                         ? 30
                       : soundfont.find("TimGM6mb") != std::string::npos ? 44
                       : soundfont.find("FluidR3") != std::string::npos  ? 105
                                                                         : 0;
        if (limit > 0)
            met &= check(spread(figures["peak_memory_mib"]).median <= limit,
                         soundfont + ": peak memory on the title at most " +
                             std::to_string(int(limit)) + " MiB");
        if (soundfont == NO_SOUNDFONT) continue;
        if (!figures["first_note_ms"].empty())
            met &= check(spread(figures["first_note_ms"]).high <= 50,
                         soundfont + ": title music within 50 ms of the title, every run");
        met &= check(spread(figures["renders_over_buffer"]).high == 0,
                     soundfont + ": no render call longer than one buffer, every run");
        met &= check(spread(figures["files_opened_in_renders"]).high == 0,
                     soundfont + ": no samples loaded by a render call, every run");
    }
    // The window's own surface grows with the square of the scale; nothing else should. On
    // the title the peak is what is resident there, but the libraries' pages in it differ by
    // a few hundred KiB from run to run and never grow with the window, so it is weighed by
    // what the program allocated; that varies by some tens of KiB, far less than a picture.
    const auto& small_peak = all[NO_SOUNDFONT]["allocated_memory_mib"];
    const auto& large_peak = all[large.name()]["allocated_memory_mib"];
    const double surface_growth = (LARGE_SCALE * LARGE_SCALE - 1) * WINDOW_SURFACE_MIB;
    const double grown = large_peak.empty() || small_peak.empty()
                             ? -1
                             : spread(large_peak).median - spread(small_peak).median;
    char growth[200];
    std::snprintf(growth, sizeof growth,
                  "memory at scale %d %.2f MiB above scale 1: at most the window surface's "
                  "%.2f MiB, give or take %.2f MiB",
                  LARGE_SCALE, grown, surface_growth, ALLOCATED_VARIATION_MIB);
    met &= check(grown >= 0 && grown <= surface_growth + ALLOCATED_VARIATION_MIB, growth);
    auto [low, high] = std::minmax_element(ticks.begin(), ticks.end());
    met &= check(!ticks.empty() && *high <= *low * 1.1,
                 "pinned wait_ticks medians within 10 % of each other");
    return met ? 0 : 1;
}
