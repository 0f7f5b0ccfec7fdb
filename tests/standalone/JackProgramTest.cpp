#include "DesktopProgramTest.h"
#include "JackClientMonitor.h"
#include "JackServer.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/syscall.h>

namespace
{
// The sanitized program on a busy machine is slow to open a device.
constexpr int waitMs = 60000;

const juce::String openedOnJack =
    "AUDIO out: system 2 in: system 2 sample-rate: " + juce::String (JackServer::sampleRate)
    + "Hz buffer-size: " + juce::String (JackServer::blockSize);

// Where the "Devices" page's device-type box stands in the preferences
// window at 100 %: right of the 132 pixels of tabs, in the page's column
// from 35 % of its 468 pixels, 15 down and one row high, as high as a row
// of its menu.
constexpr int rowHeight = 22;
constexpr int typeBoxCentreX = 132 + 163 + 280 / 2;
constexpr int typeBoxCentreY = 15 + rowHeight / 2;
// The output device box below it, past a gap of three quarters of a row.
constexpr int outputBoxCentreY = 15 + rowHeight + 3 * (rowHeight / 4) + rowHeight / 2;

// A little more than the time JUCE's menu ignores the mouse after opening.
constexpr int menuSettleMs = 400;

// Whether the process's message thread, its main thread, sleeps in a read
// that waits, as the JACK library's for its server: JUCE's loop waits in
// poll, and reads only what is there.
bool messageThreadWaitsInRead (pid_t pid)
{
    const auto folder = "/proc/" + std::to_string (pid);
    std::ifstream call (folder + "/syscall");
    long number = -1;
    std::ifstream status (folder + "/stat");
    std::string line;
    std::getline (status, line);
    const auto name = line.rfind (')');
    return call >> number && number == SYS_read && name != std::string::npos && name + 2 < line.size()
           && line[name + 2] == 'S';
}

struct Run
{
    DesktopSession::WindowManager windowManager;
    int serverEnd;
    // JACK is taken from the type box's menu with Return, where the menu
    // opens on the type shown, or with a click on it.
    bool picksWithKeys;
    // The program is quit with the close button, or else with SIGTERM.
    bool quitsWithCloseButton;
};

void PrintTo (const Run& run, std::ostream* out)
{
    *out << (run.windowManager == DesktopSession::WindowManager::openbox ? "openbox" : "bare")
         << (run.serverEnd == SIGKILL ? ", server killed" : ", server terminated")
         << (run.picksWithKeys ? ", picked with Return" : ", picked with a click")
         << (run.quitsWithCloseButton ? ", closed" : ", SIGTERM");
}

// The built program on a desktop of its own and a private JACK server, which
// the user picked at an earlier run; on a bare display unless told.
class JackDesktopProgramTest : public DesktopProgramTest
{
protected:
    Desktop desktopWanted() const override { return { DesktopSession::WindowManager::none }; }

    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (! server.getSkipReason().empty())
            GTEST_SKIP() << server.getSkipReason();
        ASSERT_TRUE (server.getError().empty()) << server.getError();
        const auto file = preferences::open();
        file->setValue ("AudioSetup", "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" "
                                      "audioInputDeviceName=\"system\"/>");
        ASSERT_TRUE (file->save());
    }

    // The whole log, the lines of every instance with their stamps.
    juce::String wholeLog() const
    {
        return home.folder.getChildFile (".config/.logs/Brinmoor/Echolith.log").loadFileAsString();
    }

    JackServer server;
};

// The same, used as a user uses it: with the X server's keys and clicks.
class JackProgramTest : public JackDesktopProgramTest, public testing::WithParamInterface<Run>
{
protected:
    Desktop desktopWanted() const override { return { GetParam().windowManager }; }

    void SetUp() override
    {
        JackDesktopProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (! programwindows::canPressKeys (display()))
            GTEST_SKIP() << "the X server takes no made-up keys";
    }

    bool clickAt (int x, int y) const { return programwindows::drag (x, y, x, y, display()); }

    juce::StringArray log() const { return programLogLines (home.folder); }

    // Whether the device setup logged since it opened on JACK is another.
    bool audioChangeLogged() const
    {
        for (const auto& logged : log())
            if (logged.startsWith ("AUDIO") && logged != openedOnJack)
                return true;
        return false;
    }

    int countLogged (const juce::String& line) const
    {
        int count = 0;
        for (const auto& logged : log())
            count += logged == line ? 1 : 0;
        return count;
    }

    bool awaitLogged (const juce::String& line, int times = 1)
    {
        return pumpUntil ([&] { return countLogged (line) >= times; }, waitMs);
    }

    // Opens the preferences by their key, as the user does once the window
    // is active; without a window manager the user clicks into it first,
    // on the panel's background below its header.
    unsigned long openPreferences (RunningProgram& program, unsigned long window)
    {
        const auto shown = programwindows::bounds (window, display());
        const auto active = [&] { return programwindows::hasInputFocus (window, display()); };
        if (GetParam().windowManager == DesktopSession::WindowManager::none)
            clickAt (shown.x + 4, shown.y + shown.height - 4);
        if (! pumpUntil (active, waitMs))
            return 0;
        programwindows::pressKeys ({ "Control_L", "comma" }, display());
        unsigned long dialog = 0;
        pumpUntil (
            [&]
            {
                dialog = programwindows::find ("Preferences", program.getPid(), display());
                return dialog != 0 && programwindows::hasInputFocus (dialog, display());
            },
            waitMs);
        return dialog;
    }

    // Picks the type the box shows from its menu, as the user does.
    bool chooseTheTypeShown (RunningProgram& program, unsigned long dialog)
    {
        // Two rows, "ALSA" and "JACK": the lower one.
        return chooseFromTwoRows (program, dialog, typeBoxCentreY, false);
    }

    // Opens the menu of the box at that height and picks the item the box
    // shows, or the other one of the menu's two rows.
    bool chooseFromTwoRows (RunningProgram& program, unsigned long dialog, int boxCentreY, bool upper)
    {
        return openMenu (program, dialog, boxCentreY) && pickFromTwoRows (program, upper);
    }

    // Clicks the box at that height; true once its menu shows.
    bool openMenu (RunningProgram& program, unsigned long dialog, int boxCentreY)
    {
        const auto at = programwindows::bounds (dialog, display());
        return clickAt (at.x + typeBoxCentreX, at.y + boxCentreY)
               && pumpUntil ([&] { return programwindows::find ("menu", program.getPid(), display()) != 0; }, waitMs);
    }

    // Picks from the open menu once it shows two rows, as the user waits to
    // see them: a scan that ends after the menu opened brings its rows in a
    // window of their own. With the keys, Up or Down moves to the other row
    // from the item the box shows, the lower one unless told.
    bool pickFromTwoRows (RunningProgram& program, bool upper, bool shownUpper = false)
    {
        unsigned long menu = 0;
        if (! pumpUntil (
                [&]
                {
                    menu = programwindows::find ("menu", program.getPid(), display());
                    return menu != 0 && programwindows::bounds (menu, display()).height >= 2 * rowHeight;
                },
                waitMs))
            return false;
        // The hand is slower than JUCE's menu, which takes no click in its
        // first quarter second: the press that opened it may end there.
        pumpUntil ([] { return false; }, menuSettleMs);
        if (GetParam().picksWithKeys)
            return (upper == shownUpper || programwindows::pressKeys ({ upper ? "Up" : "Down" }, display()))
                   && programwindows::pressKeys ({ "Return" }, display());
        const auto rows = programwindows::bounds (menu, display());
        return clickAt (rows.x + rows.width / 2, rows.y + rows.height * (upper ? 1 : 3) / 4);
    }

    // The server ends under the program as the run ends it, and starts again.
    void endServerAndStartItAgain()
    {
        server.stopNow (GetParam().serverEnd);
        ASSERT_TRUE (awaitLogged ("AUDIO stopped: JACK server went away")) << log().joinIntoString ("\n");
        server.startAgain();
        ASSERT_TRUE (server.getError().empty()) << server.getError();
    }

    // The program opens on the server, the user opens its Devices page, and
    // the server ends and starts again.
    void endServerUnderOpenDevicesPage (RunningProgram& program, unsigned long& window, unsigned long& dialog)
    {
        ASSERT_GT (program.getPid(), 0);
        window = program.awaitWindow();
        ASSERT_NE (window, 0u);
        ASSERT_TRUE (awaitLogged (openedOnJack)) << log().joinIntoString ("\n");
        dialog = openPreferences (program, window);
        ASSERT_NE (dialog, 0u) << "no preferences opened";
        ASSERT_NO_FATAL_FAILURE (endServerAndStartItAgain());
    }

    // Closes the preferences and quits the program as the run does; the
    // program ends cleanly, within the time a quit has.
    void closeDialogAndQuit (RunningProgram& program, unsigned long window, unsigned long dialog)
    {
        programwindows::requestClose (dialog, display());
        ASSERT_TRUE (
            pumpUntil ([&] { return programwindows::find ("Preferences", program.getPid(), display()) == 0; }, waitMs));
        const auto status =
            GetParam().quitsWithCloseButton ? program.closeAndAwaitExit (window) : program.signalAndAwaitExit (SIGTERM);
        ASSERT_TRUE (status.has_value()) << "the program did not end";
        EXPECT_EQ (*status, 0);
        EXPECT_FALSE (wholeLog().contains ("Quit did not finish")) << wholeLog();
    }
};
}

// The server ends under the program and starts again; the Devices page
// still shows "JACK", and choosing it opens the server in both directions.
// At its start the program registers its client once, and lists the
// server's ports through one client at most.
TEST_P (JackProgramTest, ChoosingTheTypeShownOpensTheServerStartedAgain)
{
    JackClientMonitor monitor;
    ASSERT_TRUE (monitor.getError().empty()) << monitor.getError();
    RunningProgram program (display());
    ASSERT_GT (program.getPid(), 0);
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    ASSERT_TRUE (awaitLogged (openedOnJack)) << log().joinIntoString ("\n");
    EXPECT_EQ (monitor.countRegistered ({ "Echolith" }), 1);
    EXPECT_LE (monitor.countRegistered ({ "JuceJack" }), 1);

    ASSERT_NO_FATAL_FAILURE (endServerAndStartItAgain());

    const auto dialog = openPreferences (program, window);
    ASSERT_NE (dialog, 0u) << "no preferences opened";
    ASSERT_TRUE (chooseTheTypeShown (program, dialog));
    EXPECT_TRUE (awaitLogged (openedOnJack, 2)) << log().joinIntoString ("\n");

    ASSERT_NO_FATAL_FAILURE (closeDialogAndQuit (program, window, dialog));
    EXPECT_TRUE (log().contains ("Instance closed")) << log().joinIntoString ("\n");
}

// The Devices page stays open while the server ends and starts again: its
// output box then offers the server's "system", which the user picks, and
// the program opens the server in both directions.
TEST_P (JackProgramTest, TheOpenDevicesPageOffersTheServerStartedAgain)
{
    RunningProgram program (display());
    unsigned long window = 0, dialog = 0;
    ASSERT_NO_FATAL_FAILURE (endServerUnderOpenDevicesPage (program, window, dialog));

    // Two rows, "system" and "No Device", the one shown: the upper one.
    ASSERT_TRUE (chooseFromTwoRows (program, dialog, outputBoxCentreY, true));
    EXPECT_TRUE (awaitLogged (openedOnJack, 2)) << log().joinIntoString ("\n");

    ASSERT_NO_FATAL_FAILURE (closeDialogAndQuit (program, window, dialog));
}

// The server started again answers only after the output box's menu
// opened, as on a starved machine: the open menu takes the server's
// "system" once the scan ends, and the user picks it there.
TEST_P (JackProgramTest, AnOpenMenuTakesTheDevicesOfAScanThatEndsLate)
{
    RunningProgram program (display());
    unsigned long window = 0, dialog = 0;
    ASSERT_NO_FATAL_FAILURE (endServerUnderOpenDevicesPage (program, window, dialog));

    server.halt();
    const auto menuOpened = openMenu (program, dialog, outputBoxCentreY);
    server.goOn();
    ASSERT_TRUE (menuOpened);
    ASSERT_TRUE (pickFromTwoRows (program, true)) << "the open menu kept the list from before the scan";
    EXPECT_TRUE (awaitLogged (openedOnJack, 2)) << log().joinIntoString ("\n");

    ASSERT_NO_FATAL_FAILURE (closeDialogAndQuit (program, window, dialog));
}

// The server stops answering under the program, and the user sets Output to
// "No Device" on the Devices page: the window goes on answering, its menus
// open while the server stays halted, and SIGTERM or the close button ends
// the program.
TEST_P (JackProgramTest, TheWindowAnswersAsTheDeviceOfAHaltedServerIsLetGo)
{
    RunningProgram program (display());
    ASSERT_GT (program.getPid(), 0);
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    ASSERT_TRUE (awaitLogged (openedOnJack)) << log().joinIntoString ("\n");
    const auto dialog = openPreferences (program, window);
    ASSERT_NE (dialog, 0u) << "no preferences opened";

    server.halt();
    // Two rows, "system", shown, and "No Device": the lower one.
    ASSERT_TRUE (openMenu (program, dialog, outputBoxCentreY));
    ASSERT_TRUE (pickFromTwoRows (program, false, true));
    // The input stays on "system", which opens once the server answers.
    const auto noOutput = [this]
    {
        const auto lines = log();
        return lines[lines.size() - 1].startsWith ("AUDIO in: system");
    };
    EXPECT_TRUE (pumpUntil (noOutput, waitMs)) << log().joinIntoString ("\n");
    const auto asked = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (openMenu (program, dialog, typeBoxCentreY)) << "the window no longer answers";
    RecordProperty ("menuOpenedMs", (int) (juce::Time::getMillisecondCounter() - asked));

    // The close button is read by the message thread itself: it must still
    // be heard, and the quit end, with the server halted.
    ASSERT_TRUE (programwindows::pressKeys ({ "Escape" }, display()));
    programwindows::requestClose (dialog, display());
    ASSERT_TRUE (
        pumpUntil ([&] { return programwindows::find ("Preferences", program.getPid(), display()) == 0; }, waitMs));
    const auto status =
        GetParam().quitsWithCloseButton ? program.closeAndAwaitExit (window) : program.signalAndAwaitExit (SIGTERM);
    server.goOn();
    ASSERT_TRUE (status.has_value()) << "the program did not end";
    EXPECT_EQ (*status, 0);
    EXPECT_TRUE (log().contains ("Instance closed")) << log().joinIntoString ("\n");
}

// The server stops answering under the program (halted, as a machine that
// never schedules it): the JACK device's client cannot be let go, and the
// quit SIGTERM asks for ends the process once the processor has closed and
// what it keeps is saved, rather than hang.
TEST_F (JackDesktopProgramTest, AQuitTheServerHoldsUpEndsTheProcessAfterSaving)
{
    RunningProgram program (display());
    ASSERT_GT (program.getPid(), 0);
    ASSERT_NE (program.awaitWindow(), 0u);
    ASSERT_TRUE (pumpUntil ([&] { return programLog().contains (openedOnJack); }, programTimeoutMs))
        << programLog().joinIntoString ("\n");

    server.halt();
    const auto status = program.signalAndAwaitExit (SIGTERM);
    server.goOn();
    ASSERT_TRUE (status.has_value()) << "the program did not end";
    EXPECT_EQ (*status, 0);
    EXPECT_TRUE (programLog().contains ("Instance closed")) << programLog().joinIntoString ("\n");
    EXPECT_TRUE (wholeLog().contains ("Quit did not finish within")) << wholeLog();
}

// The server stops answering as the user lets the program's output go,
// which waits on the server, on the message thread or elsewhere: SIGTERM
// still ends the program within the quit's time limit, its settings saved.
TEST_P (JackProgramTest, SigtermEndsTheProgramWhileAStoppedServerHoldsADeviceChange)
{
    RunningProgram program (display());
    ASSERT_GT (program.getPid(), 0);
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    ASSERT_TRUE (awaitLogged (openedOnJack)) << log().joinIntoString ("\n");
    const auto dialog = openPreferences (program, window);
    ASSERT_NE (dialog, 0u) << "no preferences opened";
    ASSERT_TRUE (openMenu (program, dialog, outputBoxCentreY));

    server.halt();
    // Two rows, "system", the one shown, and "No Device": the lower one.
    const auto changing =
        pickFromTwoRows (program, false, true)
        && pumpUntil ([&] { return messageThreadWaitsInRead (program.getPid()) || audioChangeLogged(); }, waitMs);
    const auto asked = std::chrono::steady_clock::now();
    const auto status = changing ? program.signalAndAwaitExit (SIGTERM) : std::nullopt;
    const auto took = std::chrono::steady_clock::now() - asked;
    server.goOn();
    ASSERT_TRUE (changing) << "the output was not let go: " << log().joinIntoString ("\n");
    ASSERT_TRUE (status.has_value()) << "the program did not end";
    EXPECT_EQ (*status, 0);
    EXPECT_LT (took, std::chrono::seconds (6));

    const auto stored = preferences::open();
    EXPECT_TRUE (stored->getValue ("AudioSetup").contains ("deviceType=\"JACK\"")) << stored->getValue ("AudioSetup");
    EXPECT_TRUE (stored->getValue ("Mappings").contains ("MIDI-MAPPINGS"));
    const auto folder = preferences::getPreferencesFile().getParentDirectory();
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, ".saving-*").size(), 0);
}

INSTANTIATE_TEST_SUITE_P (Runs, JackProgramTest,
                          testing::Values (Run { DesktopSession::WindowManager::none, SIGKILL, false, true },
                                           Run { DesktopSession::WindowManager::none, SIGTERM, true, false },
                                           Run { DesktopSession::WindowManager::openbox, SIGKILL, true, false },
                                           Run { DesktopSession::WindowManager::openbox, SIGTERM, false, true }));
