#include "standalone/AppClass.h"

#include "framework/core/platform/LogFile.h"
#include "framework/core/platform/PreferencesStore.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/core/platform/SavesInFlight.h"
#include "standalone/QuitDeadline.h"
#include "standalone/QuitSignals.h"
#include "standalone/StandaloneAppWindow.h"

#include <condition_variable>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace
{
// Far more than a quit takes, even a sanitized program's on a busy machine.
constexpr std::chrono::seconds quitLimit { 5 };
// A save under way when the limit passes takes a moment to finish, unless
// its disk is stuck; the line that tells of the end is worth a moment, no
// more.
constexpr std::chrono::milliseconds saveLimit { 500 };
constexpr std::chrono::milliseconds logLimit { 250 };

// Writes the line on a thread of its own and waits for it no longer than the
// limit: the log's lock may be held by a writer on a stuck disk, or this
// write may get stuck there itself. A write still waiting ends with the
// process.
void logWithin (const juce::String& line, std::chrono::milliseconds limit)
{
    auto* log = logging::LogFile::getInstanceWithoutCreating();
    if (log == nullptr)
        return;
    struct Written
    {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
    };
    const auto written = std::make_shared<Written>();
    try
    {
        std::thread (
            [log, line, written]
            {
                log->write (line);
                {
                    const std::lock_guard<std::mutex> scope (written->lock);
                    written->done = true;
                }
                written->changed.notify_all();
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        return;
    }
    std::unique_lock<std::mutex> scope (written->lock);
    written->changed.wait_for (scope, limit, [&written] { return written->done; });
}

// What the program keeps was saved as the quit started: nothing is lost by
// ending here, between two saves, never inside one, which would leave its
// temporary file behind.
void endTheProcess()
{
    SavesInFlight::ofProcess().shutAndDrain (saveLimit);
    logWithin ("Quit did not finish within " + juce::String (quitLimit.count()) + " s: ending the process", logLimit);
    _exit (EXIT_SUCCESS);
}
}

AppClass::AppClass() = default;
AppClass::~AppClass() = default;

const juce::String AppClass::getApplicationName()
{
    return productinfo::productName;
}

const juce::String AppClass::getApplicationVersion()
{
    return productinfo::versionText;
}

bool AppClass::moreThanOneInstanceAllowed()
{
    return true;
}

void AppClass::initialise (const juce::String&)
{
    if (quitSignals == nullptr)
        quitSignals = std::make_unique<QuitSignals> (
            [this]
            {
                startQuit();
                juce::MessageManager::callAsync ([this] { systemRequestedQuit(); });
            });
    keep (nullptr);
    mainWindow = std::make_unique<StandaloneAppWindow> (productinfo::productName, juce::Colour (0xffc0c0c0),
                                                        StandaloneAppWindow::ProcessorFactory(),
                                                        [this]
                                                        {
                                                            startQuit();
                                                            quit();
                                                        });
    keep (mainWindow->getPreferencesStore());
    mainWindow->setVisible (true);
}

void AppClass::shutdown()
{
    if (mainWindow == nullptr)
        return;
    // Also where the message loop ended without a request of the program's.
    startQuit();
    keep (nullptr);
    mainWindow.reset();
}

void AppClass::anotherInstanceStarted (const juce::String&) {}

void AppClass::systemRequestedQuit()
{
    if (mainWindow != nullptr)
    {
        mainWindow->requestQuit();
        return;
    }
    startQuit();
    quit();
}

void AppClass::startQuit()
{
    const std::lock_guard<std::mutex> scope (quitLock);
    if (deadline == nullptr)
        deadline = std::make_unique<QuitDeadline> (quitLimit, endTheProcess);
    if (kept != nullptr)
        kept->saveIfNeeded();
}

void AppClass::keep (PreferencesStore* store)
{
    const std::lock_guard<std::mutex> scope (quitLock);
    kept = store;
}
