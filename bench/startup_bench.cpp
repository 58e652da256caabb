// Start-up of whole programs on an X server, measured from outside: the time
// from starting the process to its window being mapped and drawn, the CPU time
// it used until then, and its peak resident memory. Runs the programs in turn,
// alternating, and prints medians, ranges and the ratios of the first to the
// second.
//
//   startup_bench RUNS NAME PROGRAM NAME PROGRAM
//
// The X server's root must be black (Xvfb -br): a window counts as drawn once
// its centre pixel is no longer black.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double wallMs = 0; // start to first drawn frame
    double cpuMs = 0; // user + system time until then
    double peakKiB = 0; // peak resident memory
};

double Ms(const timeval& t)
{
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

bool Measure(Display* display, const char* program, Sample& sample)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }

    Window window = 0;
    while (window == 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect && event.xmap.event == root) {
            window = event.xmap.window;
        }
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    for (;;) {
        XImage* image
            = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image != nullptr ? XGetPixel(image, 0, 0) : 0;
        if (image != nullptr) {
            XDestroyImage(image);
        }
        if ((pixel & 0xFFFFFFUL) != 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    sample.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return false;
    }
    sample.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    sample.peakKiB = static_cast<double>(usage.ru_maxrss);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return true;
}

struct Stats {
    double median, min, max;
};

Stats Of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: startup_bench RUNS NAME PROGRAM NAME PROGRAM\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string names[2] = {argv[2], argv[4]};
    const char* programs[2] = {argv[3], argv[5]};
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }

    std::vector<Sample> samples[2];
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            const int which = (run + k) % 2; // alternate which program goes first
            Sample sample;
            if (!Measure(display, programs[which], sample)) {
                std::fprintf(stderr, "%s did not start\n", names[which].c_str());
                return 1;
            }
            samples[which].push_back(sample);
        }
    }

    const auto column = [&](int which, double Sample::*field) {
        std::vector<double> values(samples[which].size());
        std::transform(samples[which].begin(), samples[which].end(), values.begin(),
                       [field](const Sample& sample) { return sample.*field; });
        return Of(values);
    };
    std::printf("%d runs each, alternating\n\n", runs);
    std::printf(
        "%-28s %12s %12s %12s %12s %8s\n", "", names[0].c_str(), "(min-max)", names[1].c_str(), "(min-max)", "ratio");
    const struct {
        const char* label;
        double Sample::*field;
    } rows[] = {{"start to drawn window (ms)", &Sample::wallMs}, {"CPU time (ms)", &Sample::cpuMs},
        {"peak resident memory (KiB)", &Sample::peakKiB}};
    for (const auto& row : rows) {
        const Stats a = column(0, row.field);
        const Stats b = column(1, row.field);
        std::printf("%-28s %12.1f %5.0f-%-6.0f %12.1f %5.0f-%-6.0f %7.2fx\n", row.label, a.median, a.min, a.max,
            b.median, b.min, b.max, a.median / b.median);
    }
    XCloseDisplay(display);
    return 0;
}
