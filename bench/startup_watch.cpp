// Starts a window program and watches the X server for what a user sees
// first: the moment its top-level window is mapped and the moment its first
// paint reaches the window, both from the exec, then its peak resident
// memory (VmHWM) after a second of rest.
//
//   startup_watch PROGRAM [ARGUMENT...]
//
// Prints one line: "map_ms paint_ms hwm_kb cpu_ms", cpu_ms being the
// processor time all the program's threads had used at the first paint: on
// a busy machine the wall-clock times stretch with the load, the processor
// time much less. Run it on a display where no
// other program creates windows. The first paint is the first XDamage
// report on the mapped window: Qt creates its windows without a background,
// so the server draws nothing into them before the program does.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Windows may be gone before the damage object for them is made.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long peakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Processor time of every thread of a process so far, from the scheduler's
// nanosecond counters.
double cpuMs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) ns += onCpu;
    }
    return ns / 1e6;
}

// Waits for the next X event up to a deadline; false when none came.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
    while (!XPending(display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_watch PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_watch: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::perror("startup_watch: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("startup_watch: fork");
        return 1;
    }

    Window mapped = 0;
    double mapMs = -1;
    double paintMs = -1;
    double paintCpuMs = -1;
    const Clock::time_point deadline = start + std::chrono::seconds(60);
    XEvent event;
    while (paintMs < 0 && nextEvent(display, event, deadline)) {
        if (event.type == CreateNotify) {
            // Watch every new top-level window from its creation on, so no
            // paint can slip in between the map and the watch.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && !event.xmap.override_redirect && mapped == 0) {
            mapped = event.xmap.window;
            mapMs = msSince(start);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (damage.drawable == mapped && mapped != 0) {
                paintMs = msSince(start);
                paintCpuMs = cpuMs(child);
            }
        }
    }
    long hwmKb = -1;
    if (paintMs >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        hwmKb = peakResidentKb(child);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (paintMs < 0) {
        std::fprintf(stderr, "startup_watch: %s showed no painted window within 60 s\n", argv[1]);
        return 1;
    }
    std::printf("%.1f %.1f %ld %.1f\n", mapMs, paintMs, hwmKb, paintCpuMs);
    return 0;
}
