/*
 * Plays a metronome's clicks through the built program over JACK on a private PipeWire daemon and
 * measures what arrives at the sink. The fixture holds the daemon beside the desktop of its base
 * class, and skips or fails before the test body when either is not up. The test starts the
 * metronome first, because the stored setup names it as the input the program is to open. It then
 * checks in turn the program's log, the JACK library it mapped, its port connections and a
 * recording of the sink's monitor.
 */
#include "DesktopProgramTest.h"
#include "PipeWireServer.h"
#include "ProcessExit.h"
#include "ProgramSearch.h"
#include "RunningProgram.h"
#include "framework/core/platform/PreferencesFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
// The sanitized program on a busy machine is slow to open a device.
constexpr int pipeWireWaitMs = 60000;

// Far below the clicks played in, far above rounding.
constexpr float audibleLevel = 1.0e-3f;

// The ports a JACK port is connected to, from a listing of jack_lsp -c.
std::vector<std::string> connectionsOf (const std::string& listing, const std::string& port)
{
    std::vector<std::string> connected;
    std::istringstream lines (listing);
    bool under = false;
    for (std::string line; std::getline (lines, line);)
    {
        // A line without indent names a port and decides whether the indented lines below it
        // count. For the port "a:out", the lines "a:out", "   b:in", "c:out", "   d:in" give
        // "b:in" alone.
        const bool indented = ! line.empty() && (line[0] == ' ' || line[0] == '\t');
        if (! indented)
            under = line == port;
        else if (under)
            connected.push_back (line.substr (line.find_first_not_of (" \t")));
    }
    return connected;
}

// The JACK libraries a process has mapped.
std::vector<std::string> jackLibrariesOf (pid_t pid)
{
    std::vector<std::string> libraries;
    std::ifstream maps ("/proc/" + std::to_string (pid) + "/maps");
    for (std::string line; std::getline (maps, line);)
    {
        const auto path = line.find ('/');
        // Anonymous mappings and entries such as [heap] have no slash and so no path to look at.
        if (path == std::string::npos || line.find ("/libjack.so", path) == std::string::npos)
            continue;
        // A library is mapped in several pieces, each on a line with the same path, so a path is
        // kept once and the result counts different libraries.
        if (std::find (libraries.begin(), libraries.end(), line.substr (path)) == libraries.end())
            libraries.push_back (line.substr (path));
    }
    return libraries;
}

// The loudest sample of each channel of a WAV file; nothing when unreadable.
std::vector<float> peaksOf (const std::string& path)
{
    juce::WavAudioFormat wav;
    // The reader takes the stream over, hence release(); the true has the stream deleted as well
    // when it holds no readable WAV.
    const std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (juce::File (path).createInputStream().release(), true));
    if (reader == nullptr || reader->lengthInSamples <= 0)
        return {};
    std::vector<juce::Range<float>> levels (reader->numChannels);
    reader->readMaxLevels (0, reader->lengthInSamples, levels.data(), int (levels.size()));
    std::vector<float> peaks;
    // A level spans the lowest to the highest sample, so a channel from -0.6 to 0.4 has the peak
    // 0.6.
    for (const auto& level : levels)
        peaks.push_back (juce::jmax (std::abs (level.getStart()), std::abs (level.getEnd())));
    return peaks;
}

// The built program started under pw-jack on a private PipeWire daemon,
// with JACK stored as its device type, on a bare display.
class PipeWireProgramTest : public DesktopProgramTest
{
protected:
    Desktop desktopWanted() const override { return { DesktopSession::WindowManager::none }; }

    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        // A skip or a fatal failure in the base class returns from its own SetUp but not from this
        // one, so it has to be asked for.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (! server.getSkipReason().empty())
            GTEST_SKIP() << server.getSkipReason();
        ASSERT_TRUE (server.getError().empty()) << server.getError();
    }

    // Waits until the JACK ports show the wanted connection.
    bool awaitConnected (const std::string& port, const std::string& to)
    {
        return pumpUntil (
            [&]
            {
                // A listing that failed counts as not connected yet and is tried again until the
                // time is up.
                const auto listing = server.listConnections();
                if (! listing)
                    return false;
                const auto connected = connectionsOf (*listing, port);
                return std::find (connected.begin(), connected.end(), to) != connected.end();
            },
            pipeWireWaitMs);
    }

    // Its constructor starts the daemon, so the daemon has been tried before SetUp looks at it,
    // and it outlives the program, which is local to the test body.
    PipeWireServer server;
};
}

TEST_F (PipeWireProgramTest, OpensJackThroughPipeWiresLibraryAndPassesSignal)
{
    const auto metro = findProgramOnPath ("jack_metro");
    const auto record = findProgramOnPath ("jack_rec");
    ASSERT_FALSE (metro.empty() || record.empty()) << "jack_metro and jack_rec come with jackd2";

    // Clicks to play into the program, connected to nothing else.
    const auto metronome =
        server.startClient ({ metro, "-b", "300", "-D", "20", "-n", "metro" }, server.pathOf ("metro.log"));
    ASSERT_GT (metronome, 0);
    // startClient returns as soon as the child is started, so the port is awaited before anything
    // relies on it.
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            const auto listing = server.listConnections();
            return listing && listing->find ("metro:300_bpm") != std::string::npos;
        },
        pipeWireWaitMs));
    {
        // Saved before the program starts, so that its first look at the preferences finds this
        // setup.
        const auto file = preferences::open();
        file->setValue ("AudioSetup", "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"nullsink\" "
                                      "audioInputDeviceName=\"metro\"/>");
        ASSERT_TRUE (file->save());
    }

    RunningProgram program (display(), { server.getLauncher() });
    ASSERT_GT (program.getPid(), 0);
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << programLog().joinIntoString ("\n");
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            const auto lines = programLog();
            return std::any_of (lines.begin(), lines.end(),
                                [] (const auto& line)
                                { return line.startsWith ("AUDIO out: nullsink 2 in: metro 1 "); });
        },
        pipeWireWaitMs))
        << "the program did not open JACK:\n"
        << programLog().joinIntoString ("\n");

    const auto libraries = jackLibrariesOf (program.getPid());
    // Two paths would mean that a second libjack is loaded beside the one pw-jack chose.
    ASSERT_EQ (libraries.size(), 1u) << ::testing::PrintToString (libraries);
    EXPECT_NE (libraries[0].find ("/pipewire-0.3/jack/"), std::string::npos) << libraries[0];

    EXPECT_TRUE (awaitConnected ("Echolith:out_1", "nullsink:playback_FL")) << server.listConnections().value_or ("");
    EXPECT_TRUE (awaitConnected ("Echolith:out_2", "nullsink:playback_FR")) << server.listConnections().value_or ("");
    EXPECT_TRUE (awaitConnected ("Echolith:in_1", "metro:300_bpm")) << server.listConnections().value_or ("");

    // What reached the sink, as its monitor gives it back.
    const auto recording = server.pathOf ("sink.wav");
    // runClient returns once the recorder has ended, so the file is complete when it is read. One
    // second at 300 bpm holds about five clicks.
    ASSERT_TRUE (
        server.runClient ({ record, "-f", recording, "-d", "1", "nullsink:monitor_FL", "nullsink:monitor_FR" }));
    const auto peaks = peaksOf (recording);
    ASSERT_EQ (peaks.size(), 2u);
    EXPECT_GT (peaks[0], audibleLevel);
    EXPECT_GT (peaks[1], audibleLevel);

    closeProgram (program, window);
    // The metronome runs until it is told to stop, and waiting for it reaps it, so that no child
    // is left behind.
    kill (metronome, SIGTERM);
    awaitProcessExit (metronome, std::chrono::milliseconds (pipeWireWaitMs));
}
