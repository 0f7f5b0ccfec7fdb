// A VST 2 host that only holds a plug-in, as a session with no audio does,
// and prints the CPU time its process used as a share of one core:
//
//   bench_idle_host PLUGIN.so SECONDS [--editor [--signal]]
//
// With --editor the plug-in's editor is open in a host window and the host
// sends the editor idle calls 50 times a second, as Linux hosts do. With
// --signal the host also plays a tone through the plug-in in real time, on
// a thread of its own, so that the editor's meters move. The first two
// seconds (loading, opening, the first paints) are not counted.
//
//   bench_idle_host --iconify TITLE
//
// asks the window manager to minimise the top-level window of that title.
// benchmarks/idle_cpu.sh runs both.
#include "tests/product/VstHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace
{
double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return static_cast<double> (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + static_cast<double> (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Window findWindow (Display* display, Window window, const char* title)
{
    // The name as any encoding gives it (JUCE writes it as UTF-8).
    XTextProperty name {};
    if (XGetWMName (display, window, &name) != 0 && name.value != nullptr)
    {
        const bool match = std::strlen (title) == name.nitems && std::memcmp (name.value, title, name.nitems) == 0;
        XFree (name.value);
        if (match)
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
        for (unsigned int i = 0; i < count && found == 0; ++i)
            found = findWindow (display, children[i], title);
    if (children != nullptr)
        XFree (children);
    return found;
}

int iconify (const char* title)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return 1;
    const Window window = findWindow (display, DefaultRootWindow (display), title);
    const bool done = window != 0 && XIconifyWindow (display, window, DefaultScreen (display)) != 0;
    XSync (display, False);
    XCloseDisplay (display);
    std::printf (done ? "minimised \"%s\"\n" : "no window \"%s\"\n", title);
    return done ? 0 : 1;
}

// A tone at half scale through the plug-in, a block at a time, as fast as
// it would play, until told to stop.
void play (VstHost& host, const std::atomic<bool>& stop)
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;
    std::vector<std::vector<float>> inputs (2, std::vector<float> (blockSize));
    std::vector<std::vector<float>> outputs (2, std::vector<float> (blockSize));
    double phase = 0.0;
    auto due = std::chrono::steady_clock::now();
    while (! stop)
    {
        for (int i = 0; i < blockSize; ++i, phase += 2.0 * M_PI * 440.0 / sampleRate)
            inputs[0][static_cast<std::size_t> (i)] = inputs[1][static_cast<std::size_t> (i)] =
                0.5f * static_cast<float> (std::sin (phase));
        host.process (inputs, outputs);
        due += std::chrono::microseconds (static_cast<long> (1e6 * blockSize / sampleRate));
        std::this_thread::sleep_until (due);
    }
}

// Runs the host's side for the given time: editor idle calls while the
// editor is open, nothing otherwise. Gives how many idle calls it made and
// the seconds the host spent in them.
std::pair<int, double> hold (VstHost& host, bool editor, double seconds)
{
    int calls = 0;
    std::chrono::duration<double> inCalls {};
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        if (editor)
        {
            const auto start = std::chrono::steady_clock::now();
            host.dispatch (effEditIdle);
            inCalls += std::chrono::steady_clock::now() - start;
            ++calls;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (editor ? 20 : 200));
    }
    return { calls, inCalls.count() };
}
}

int main (int argc, char* argv[])
{
    if (argc == 3 && std::strcmp (argv[1], "--iconify") == 0)
        return iconify (argv[2]);
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: bench_idle_host PLUGIN.so SECONDS [--editor [--signal]] | --iconify TITLE\n");
        return 2;
    }
    const std::string path = argv[1];
    const double seconds = std::atof (argv[2]);
    const bool editor = argc > 3 && std::strcmp (argv[3], "--editor") == 0;
    const bool signal = editor && argc > 4 && std::strcmp (argv[4], "--signal") == 0;

    VstHost host (path);
    if (host.open (48000.0, 512) == nullptr)
    {
        std::fprintf (stderr, "could not load %s\n", path.c_str());
        return 1;
    }

    Display* display = nullptr;
    Window window = 0;
    if (editor)
    {
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return 1;
        const int screen = DefaultScreen (display);
        window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, 1300, 700, 0, 0,
                                      BlackPixel (display, screen));
        XMapWindow (display, window);
        XSync (display, False);
        host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window));
    }

    std::atomic<bool> stopPlaying { false };
    std::thread player;
    if (signal)
        player = std::thread ([&] { play (host, stopPlaying); });

    hold (host, editor, 2.0);
    const auto cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const auto [calls, inCalls] = hold (host, editor, seconds);
    const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallBefore).count();
    const auto cpu = processCpuSeconds() - cpuBefore;
    std::printf ("%s%s: %.3f %% of a core over %.0f s\n", path.substr (path.rfind ('/') + 1).c_str(),
                 signal   ? " (editor open, meters moving)"
                 : editor ? " (editor open)"
                          : "",
                 100.0 * cpu / wall, wall);
    if (editor)
        std::printf ("%d idle calls, %.3f ms each on average\n", calls, 1000.0 * inCalls / calls);
    stopPlaying = true;
    if (player.joinable())
        player.join();

    if (editor)
    {
        host.dispatch (effEditClose);
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }
    host.close();
    return 0;
}
