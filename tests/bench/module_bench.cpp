// The modules' figures under Wine on this machine, measured from outside as a host sees them:
// display frames per second, received characters per second through the ring, the latency of one
// character, start-up times, CPU while idle and at the engine's ten frames a second, and peak
// memory. Each figure that has a fitting baseline is printed beside it, measured in the same run,
// with their ratio. The stand-in engine logs every call to a file, as in the system tests.
//
// tolmira_bench [--quick]      (--quick: fewer repeats, shorter CPU runs)
// tolmira_bench --cpu SECONDS [FARALON]
//                              (only the CPU figures, each over SECONDS; of the Faralon.exe given,
//                               so that two builds can be measured back to back)
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "common/pskcore_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/mirevan_stage.h"
#include "tests/system/support/staged_module.h"
#include "tests/system/support/standin_engine.h"
#include "tools/host/module_process.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 20000;

struct Options {
    int frames = 300;        // per display figure
    int characters = 400;    // per ring figure
    int latencies = 50;
    int starts = 5;
    DWORD cpuMs = 10000;     // per CPU figure
    std::string faralonExe = TOLMIRA_FARALON_EXE;
};

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Wine's GetProcessTimes reads 0 for another process, so its CPU time comes from the host
// system's own record of the Wine process that runs it: the /proc entry whose command line names
// the program in its staged folder.
std::string ReadWholeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(file);
    return text;
}

std::string UnixProcessEntry(const std::string& programPath) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    std::string entry;
    if (search == INVALID_HANDLE_VALUE) return entry;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9') continue;
        const std::string dir = std::string("Z:\\proc\\") + found.cFileName;
        if (ReadWholeFile(dir + "\\cmdline").find(programPath) != std::string::npos) entry = dir;
    } while (entry.empty() && FindNextFileA(search, &found));
    FindClose(search);
    return entry;
}

// User and system time of that process so far, in seconds (fields 14 and 15 of its stat, in
// clock ticks of 1/100 s).
double CpuSeconds(const std::string& unixEntry) {
    const std::string stat = ReadWholeFile(unixEntry + "\\stat");
    const size_t afterName = stat.rfind(')');
    if (afterName == std::string::npos) return 0;
    std::istringstream fields(stat.substr(afterName + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::strtod(field.c_str(), nullptr);
    }
    return ticks / 100.0;
}

PROCESS_MEMORY_COUNTERS Memory(DWORD pid) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (process) {
        GetProcessMemoryInfo(process, &counters, sizeof counters);
        CloseHandle(process);
    }
    return counters;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// Where the pointer rests during a CPU figure: off the panel, or on its Waterfall box (a button of
// the common controls, which watch the pointer resting on them).
enum class Pointer { Away, OnButton };
// What Faralon is given to do ten times a second during a CPU figure. The stand-in engine writes
// every call to its log file, inside Faralon's process: EngineCalls measures that share of a frame.
enum class Load { None, Frames, EngineCalls };

// Faralon staged with the stand-in engine, running, and driven as the host and the engine do.
class FaralonBench {
public:
    explicit FaralonBench(const std::string& faralonExe) : engine_(stage_) {
        stage_.Add(faralonExe, "Faralon.exe");
        stage_.Add(TOLMIRA_PSKCORE_DLL);
        stage_.AddLanguageFiles();
        engine_.SetFftPattern("0,20,40,60,80,100,80,60,40,20,10,5");
    }

    // Seconds from the start to "READY" = "1"; negative when it never came.
    double Start() {
        const double start = Now();
        stage_.Start("Faralon.exe");
        if (!host::WaitUntil([&] { return Ready(); }, kWaitMs)) return -1;
        const double seconds = Now() - start;
        panel_ = stage_.Process().WaitForWindow(psk::kPanelTitle, kWaitMs);
        host::WaitUntil([&] { return !engine_.CallsTo("fnSetComPort").empty(); }, kWaitMs);
        return seconds;
    }
    bool Ready() { return stage_.Exchange().ReadIniString(ini::kPskSoundcard, ini::kReady, "") == "1"; }
    void End() {
        Post(host::kWindowCommand, host::kWindowEnd);
        stage_.Process().WaitForExit(kWaitMs);
    }

    void Resize(int widthPx, int heightPx) {
        stage_.Exchange().WriteIni(ini::kPskSoundcard, "WIDTH", std::to_string(widthPx));
        stage_.Exchange().WriteIni(ini::kPskSoundcard, "HEIGHT", std::to_string(heightPx));
        Post(host::kWindowCommand, host::kWindowNotTopmost);
        Barrier();
    }
    void Show(bool waterfall, int bandWidthHz) {
        HWND box = host::Control(panel_, psk::id::kWaterfall);
        DWORD_PTR checked = 0;
        SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &checked);
        if ((checked == BST_CHECKED) != waterfall) SendMessageTimeoutA(box, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
        SendMessageTimeoutA(host::Control(panel_, psk::id::kFWeite), TBM_SETPOS, TRUE, bandWidthHz, SMTO_ABORTIFHUNG,
                            5000, nullptr);
    }

    // The pointer put at the middle of the Waterfall box, or at the screen's far corner, off the panel.
    void RestPointer(Pointer pointer) {
        RECT box{};
        GetWindowRect(host::Control(panel_, psk::id::kWaterfall), &box);
        if (pointer == Pointer::OnButton) {
            SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        } else {
            SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        }
    }

    // Posts `count` engine notifications, then waits until Faralon has handled them all; their
    // rate per second.
    double Rate(UINT message, int count, WPARAM wParam, LPARAM lParam) {
        Barrier();
        const double start = Now();
        for (int i = 0; i < count; ++i) engine_.Notify(message, wParam, lParam);
        Barrier();
        return count / (Now() - start);
    }
    double CharacterRate(int count) {
        Barrier();
        const double start = Now();
        for (int i = 0; i < count; ++i) engine_.Notify(pskcore::kReceivedChar, 'A' + i % 26, 0);
        Barrier();
        return count / (Now() - start);
    }

    // Seconds from one posted character to it being readable in the ring, `count` times.
    std::vector<double> Latencies(int count) {
        std::vector<double> seconds;
        const std::string path = stage_.PathOf(kExchangeFileName);
        for (int i = 0; i < count; ++i) {
            const int code = 'a' + i % 26;
            const int slot = RingSlotAfter(GetPrivateProfileIntA(ini::kPskData, ini::kPos, 0, path.c_str()));
            const double start = Now();
            engine_.Notify(pskcore::kReceivedChar, code, 0);
            const bool seen = host::WaitUntil(
                [&] {
                    return static_cast<int>(GetPrivateProfileIntA(ini::kPskData, ini::kPos, 0, path.c_str())) == slot &&
                           static_cast<int>(GetPrivateProfileIntA(ini::kPskData, std::to_string(slot).c_str(), 0,
                                                                  path.c_str())) == code;
                },
                kWaitMs);
            if (seen) seconds.push_back(Now() - start);
        }
        return seconds;
    }

    // Per cent of one core over `ms`, with a frame (notification 2024) or a host command that
    // makes one engine call and draws nothing (RX mode 0) every 100 ms, or neither.
    double CpuPercent(DWORD ms, Load load) {
        Barrier();
        const std::string entry = UnixProcessEntry(stage_.PathOf("Faralon.exe"));
        if (entry.empty()) return -1;
        const double cpuStart = CpuSeconds(entry);
        const double start = Now();
        for (DWORD next = GetTickCount(), end = next + ms; static_cast<LONG>(end - GetTickCount()) > 0; next += 100) {
            if (load == Load::Frames) engine_.Notify(pskcore::kReceiveFrequency, 1500, 50);
            if (load == Load::EngineCalls) Post(host::kRxMode, 0);
            const LONG wait = static_cast<LONG>(next + 100 - GetTickCount());
            if (wait > 0) Sleep(static_cast<DWORD>(wait));
        }
        Barrier();
        return 100.0 * (CpuSeconds(entry) - cpuStart) / (Now() - start);
    }

    DWORD Pid() { return stage_.Process().Pid(); }
    StagedModule& Stage() { return stage_; }

private:
    static int RingSlotAfter(int pos) { return pos >= 1 && pos < 50 ? pos + 1 : 1; }
    void Post(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        PostMessageA(stage_.Process().FindWindowNow(host::kCommandWindowTitle), message, wParam, lParam);
    }
    // A host command the engine logs: once it is there, everything posted before it was handled.
    void Barrier() {
        Post(host::kRxMode, 9);
        engine_.WaitForCall("fnSetRXPSKMode 9 0", kWaitMs, ++barriers_);
    }

    StagedModule stage_;
    StandinEngine engine_;
    HWND panel_ = nullptr;
    size_t barriers_ = 0;
};

void Rule() { std::printf("%s\n", std::string(78, '-').c_str()); }

void DisplayFigures(const Options& options) {
    std::printf("\nDisplay frames (notification 2024 with fnGetFFTData) per second; baseline: notifications\n"
                "Faralon ignores (2027) per second through the same queue and the same barrier.\n");
    Rule();
    std::printf("%-10s %-10s %9s %12s %14s %8s\n", "panel", "mode", "width Hz", "frames/s", "baseline/s", "ratio");
    Rule();
    for (auto [w, h] : {std::pair{350, 300}, std::pair{1200, 700}}) {
        FaralonBench bench(options.faralonExe);
        bench.Start();
        bench.Resize(w, h);
        const double baseline = bench.Rate(pskcore::kUnused1, options.frames, 0, 0);
        for (bool waterfall : {false, true}) {
            for (int width : {150, 4000}) {
                bench.Show(waterfall, width);
                const double rate = bench.Rate(pskcore::kReceiveFrequency, options.frames, 1500, 50);
                std::printf("%4dx%-5d %-10s %9d %12.0f %14.0f %8.3f\n", w, h, waterfall ? "waterfall" : "spectrum",
                            width, rate, baseline, rate / baseline);
            }
        }
        bench.End();
    }
}

void CpuFigures(const Options& options) {
    std::printf("\nFaralon's CPU in per cent of one core (user + system time of its Wine process over wall time)\n");
    Rule();
    std::printf("%-10s %-10s %9s %-16s %12s\n", "panel", "mode", "width Hz", "pointer", "CPU %");
    Rule();
    struct Run {
        Load load;
        bool waterfall;
        Pointer pointer;
    };
    constexpr Run kRuns[] = {{Load::None, false, Pointer::Away},
                             {Load::None, false, Pointer::OnButton},
                             {Load::EngineCalls, false, Pointer::Away},
                             {Load::Frames, false, Pointer::OnButton},
                             {Load::Frames, true, Pointer::OnButton},
                             {Load::Frames, true, Pointer::Away}};
    for (auto [w, h] : {std::pair{350, 300}, std::pair{1200, 700}}) {
        FaralonBench bench(options.faralonExe);
        bench.Start();
        bench.Resize(w, h);
        for (const Run& run : kRuns) {
            bench.Show(run.waterfall, 4000);
            bench.RestPointer(run.pointer);
            // The new size's first paint and the pointer's arrival are over before the figure starts.
            Sleep(2000);
            const char* mode = run.load == Load::None          ? "idle"
                               : run.load == Load::EngineCalls ? "RX mode"
                               : run.waterfall                 ? "waterfall"
                                                               : "spectrum";
            std::printf("%4dx%-5d %-10s %9d %-16s %12.2f%s\n", w, h, mode, 4000,
                        run.pointer == Pointer::Away ? "away" : "on Waterfall box",
                        bench.CpuPercent(options.cpuMs, run.load),
                        run.load == Load::None ? "" : run.load == Load::Frames ? "  (10 frames/s)" : "  (10 calls/s)");
        }
        const PROCESS_MEMORY_COUNTERS memory = Memory(bench.Pid());
        std::printf("%4dx%-5d peak working set %.1f MB, now %.1f MB\n", w, h, memory.PeakWorkingSetSize / 1048576.0,
                    memory.WorkingSetSize / 1048576.0);
        bench.End();
    }
}

// The same three profile writes per character as the ring makes, in a plain loop.
double PlainProfileWriteRate(const std::string& path, int count) {
    const double start = Now();
    for (int i = 0; i < count; ++i) {
        const int slot = i % 50 + 1;
        WritePrivateProfileStringA(ini::kPskData, std::to_string(slot).c_str(), std::to_string('A' + i % 26).c_str(),
                                   path.c_str());
        WritePrivateProfileStringA(ini::kPskData, ini::kPos, std::to_string(slot).c_str(), path.c_str());
        WritePrivateProfileStringA(ini::kPskData, std::to_string(slot % 50 + 1).c_str(), "0", path.c_str());
    }
    return count / (Now() - start);
}

void RingFigures(const Options& options) {
    FaralonBench bench(options.faralonExe);
    bench.Start();
    const double through = bench.CharacterRate(options.characters);
    StagedModule plain;
    plain.WriteText(kExchangeFileName, bench.Stage().ReadText(kExchangeFileName));
    const double baseline = PlainProfileWriteRate(plain.PathOf(kExchangeFileName), options.characters);
    std::printf("\nReceived characters (notification 2025) into the ring\n");
    Rule();
    std::printf("characters/s through Faralon %10.0f\n", through);
    std::printf("plain loop of the same writes %9.0f characters/s\n", baseline);
    std::printf("ratio %33.3f\n", through / baseline);
    const std::vector<double> latencies = bench.Latencies(options.latencies);
    std::printf("latency 2025 -> readable in TOLMIRA.INI: median %.2f ms, 90%% %.2f ms, max %.2f ms (%zu of %d)\n",
                Median(latencies) * 1e3, Percentile(latencies, 0.9) * 1e3, Percentile(latencies, 1.0) * 1e3,
                latencies.size(), options.latencies);
    bench.End();
}

void StartFigures(const Options& options) {
    std::vector<double> faralon, mirevan, baseline, faralonPeak;
    for (int i = 0; i < options.starts; ++i) {
        {
            StagedModule bare;
            bare.Add(TOLMIRA_HOST_EXE);
            const double start = Now();
            host::ModuleProcess& process = bare.Start("tolmira-host.exe");
            process.WaitForExit(kWaitMs);
            baseline.push_back(Now() - start);
        }
        {
            FaralonBench bench(options.faralonExe);
            faralon.push_back(bench.Start());
            faralonPeak.push_back(Memory(bench.Pid()).PeakWorkingSetSize / 1048576.0);
            bench.End();
        }
        {
            MirevanStage stage;
            const double start = Now();
            stage.Stage().Start("Mirevan.exe");
            if (stage.WaitForRtty(ini::kSoundcard, "1", kWaitMs)) mirevan.push_back(Now() - start);
            stage.PostHost(WM_USER, host::kCloseParam);
            stage.WaitForAllEnded(kWaitMs);
        }
    }
    std::printf("\nStart-up, median of %d; baseline: a console program of the project started to its end\n",
                options.starts);
    Rule();
    std::printf("Faralon to READY=1      %8.1f ms  ratio %6.2f\n", Median(faralon) * 1e3, Median(faralon) / Median(baseline));
    std::printf("Mirevan to SOUNDCARD=1  %8.1f ms  ratio %6.2f\n", Median(mirevan) * 1e3, Median(mirevan) / Median(baseline));
    std::printf("baseline                %8.1f ms\n", Median(baseline) * 1e3);
    std::printf("Faralon's peak working set at READY=1: %.1f MB\n", Median(faralonPeak));
}

}  // namespace
}  // namespace tolmira::testing

int main(int argc, char** argv) {
    using namespace tolmira::testing;
    Options options;
    if (argc > 1 && std::strcmp(argv[1], "--quick") == 0) {
        options = {100, 150, 20, 2, 3000};
    }
    const bool cpuOnly = argc > 2 && std::strcmp(argv[1], "--cpu") == 0;
    if (cpuOnly) options.cpuMs = static_cast<DWORD>(std::atoi(argv[2])) * 1000;
    if (cpuOnly && argc > 3) options.faralonExe = argv[3];
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("Tolmira modules under Wine: frames %d, characters %d, latencies %d, starts %d, CPU runs %lu ms\n",
                options.frames, options.characters, options.latencies, options.starts,
                static_cast<unsigned long>(options.cpuMs));
    std::printf("Faralon: %s\n", options.faralonExe.c_str());
    if (!cpuOnly) {
        StartFigures(options);
        RingFigures(options);
        DisplayFigures(options);
    }
    CpuFigures(options);
    return 0;
}
