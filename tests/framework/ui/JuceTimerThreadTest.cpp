#include "support/UiTest.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <dirent.h>

// JUCE's timer thread, as the build patches it: it sleeps until a timer is
// due, however far off, and wakes for a timer started while it sleeps.
namespace
{
class JuceTimerThreadTest : public UiTest
{
};

struct CountingTimer : juce::Timer
{
    void timerCallback() override { ++calls; }
    int calls = 0;
};

std::string readLine (const std::string& path)
{
    std::ifstream file (path);
    std::string line;
    std::getline (file, line);
    return line;
}

// Context switches of the thread of this process with that name, -1 when
// there is none.
long switchesOfThread (const std::string& name)
{
    DIR* tasks = opendir ("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    long total = -1;
    while (auto* entry = readdir (tasks))
    {
        const std::string task = std::string ("/proc/self/task/") + entry->d_name;
        if (entry->d_name[0] == '.' || readLine (task + "/comm") != name)
            continue;
        std::ifstream status (task + "/status");
        std::string line;
        total = 0;
        while (std::getline (status, line))
            if (line.find ("ctxt_switches:") != std::string::npos)
                total += std::stol (line.substr (line.find (':') + 1));
    }
    closedir (tasks);
    return total;
}

TEST_F (JuceTimerThreadTest, SleepsUntilTheFirstTimerIsDueAndWakesForANewOne)
{
    CountingTimer distant;
    distant.startTimer (60000);
    // JUCE starts the thread from the message loop.
    ASSERT_TRUE (pumpUntil ([] { return switchesOfThread ("JUCE Timer") >= 0; })) << "the timer thread runs";

    // JUCE's own loop wakes at least every 100 ms.
    const auto before = switchesOfThread ("JUCE Timer");
    std::this_thread::sleep_for (std::chrono::milliseconds (600));
    EXPECT_LE (switchesOfThread ("JUCE Timer") - before, 2);

    CountingTimer soon;
    soon.startTimer (20);
    EXPECT_TRUE (pumpUntil ([&soon] { return soon.calls >= 3; }));
    EXPECT_EQ (distant.calls, 0);
}
}
