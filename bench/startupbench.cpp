// Start-up: the game's time to its first painted window and its peak memory, beside an empty Qt Widgets
// window started the same way, as ratios. Each run is a fresh process; the two programs take turns.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::filesystem::path besideThisProgram(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

struct Run {
    double execToMainMs = 0;
    double mainToPaintMs = 0;
    double peakMb = 0;
    double blankMs = 0;
    bool held = false;
    std::string error;
    double totalMs() const { return execToMainMs + mainToPaintMs; }
};

// The environment of this process with some variables set anew.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : changes) env.push_back(name + "=" + value);
    return env;
}

Run runOnce(const std::filesystem::path& program, const std::vector<std::string>& env) {
    Run run;
    int out[2];
    if (pipe(out) != 0) {
        run.error = std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};

    pid_t child = 0;
    const std::int64_t spawnedNs = monotonicNs();
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        run.error = path + ": " + std::strerror(spawned);
        return run;
    }
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, buffer + got);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);

    long long atMain = 0;
    long long painted = 0;
    long long blank = 0;
    int held = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(said.c_str(), "main_ns=%lld paint_ns=%lld held=%d blank_ns=%lld", &atMain, &painted,
                    &held, &blank) != 4) {
        run.error = path + " did not report its first paint";
        return run;
    }
    run.execToMainMs = static_cast<double>(atMain - spawnedNs) / 1e6;
    run.mainToPaintMs = static_cast<double>(painted - atMain) / 1e6;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.held = held != 0;
    run.blankMs = static_cast<double>(blank) / 1e6;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

template <typename Field>
double medianOf(const std::vector<Run>& runs, Field field) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(field(run));
    return median(values);
}

// platform: Qt's platform plugin; sound: true to give SDL a device (its disk driver, into /dev/null), so
// that the sound device and the soundfont open as on a machine with a sound card.
void BM_StartUp(benchmark::State& state, const char* platform, bool sound) {
    if (std::string(platform) == "xcb" && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs an X display; run it under xvfb-run -a");
        return;
    }
    std::map<std::string, std::string> changes{{"QT_QPA_PLATFORM", platform}};
    if (sound) {
        changes["SDL_AUDIODRIVER"] = "disk";
        changes["SDL_DISKAUDIOFILE"] = "/dev/null";
    }
    const auto env = environmentWith(changes);
    const auto empty = besideThisProgram("pelno_empty_window");
    const auto game = besideThisProgram("pelno_startup_probe");

    std::vector<Run> emptyRuns;
    std::vector<Run> gameRuns;
    bool gameFirst = false;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool isGame = (turn == 0) == gameFirst;
            Run run = runOnce(isGame ? game : empty, env);
            if (!run.error.empty()) {
                state.SkipWithError(run.error.c_str());
                return;
            }
            if (isGame) state.SetIterationTime(run.totalMs() / 1000);
            (isGame ? gameRuns : emptyRuns).push_back(run);
        }
        gameFirst = !gameFirst;
    }

    auto total = [](const Run& r) { return r.totalMs(); };
    auto toMain = [](const Run& r) { return r.execToMainMs; };
    auto toPaint = [](const Run& r) { return r.mainToPaintMs; };
    auto peak = [](const Run& r) { return r.peakMb; };
    const double gameMs = medianOf(gameRuns, total);
    const double emptyMs = medianOf(emptyRuns, total);
    state.counters["game_ms"] = gameMs;
    state.counters["empty_ms"] = emptyMs;
    state.counters["ratio"] = gameMs / emptyMs;
    state.counters["game_exec_to_main_ms"] = medianOf(gameRuns, toMain);
    state.counters["game_main_to_paint_ms"] = medianOf(gameRuns, toPaint);
    state.counters["empty_exec_to_main_ms"] = medianOf(emptyRuns, toMain);
    state.counters["empty_main_to_paint_ms"] = medianOf(emptyRuns, toPaint);
    state.counters["game_peak_MB"] = medianOf(gameRuns, peak);
    state.counters["empty_peak_MB"] = medianOf(emptyRuns, peak);
    state.counters["memory_ratio"] = medianOf(gameRuns, peak) / medianOf(emptyRuns, peak);
    // How long the game screen stood shown but not yet painted, beside the empty window's.
    state.counters["game_blank_ms"] = medianOf(gameRuns, [](const Run& r) { return r.blankMs; });
    state.counters["empty_blank_ms"] = medianOf(emptyRuns, [](const Run& r) { return r.blankMs; });
    // 1 when every run's first frame of the game screen already held the game's first window.
    state.counters["first_frame_held"] =
        static_cast<double>(
            std::count_if(gameRuns.begin(), gameRuns.end(), [](const Run& r) { return r.held; })) /
        static_cast<double>(gameRuns.size());
}

// Medians of 25 runs of each program; the time shown is the game's.
BENCHMARK_CAPTURE(BM_StartUp, offscreen, "offscreen", false)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, xcb, "xcb", false)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, offscreen_with_sound, "offscreen", true)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, xcb_with_sound, "xcb", true)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
