#include "standalone/AppClass.h"

#include "framework/core/platform/LogFile.h"
#include "framework/core/platform/ProductInfo.h"
#include "standalone/QuitDeadline.h"
#include "standalone/QuitSignals.h"
#include "standalone/StandaloneAppWindow.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
// Far more than a quit takes, even a sanitized program's on a busy machine.
constexpr std::chrono::seconds quitLimit { 5 };

// What the program keeps is saved: nothing is lost by ending here.
void endTheProcess()
{
    if (auto* log = logging::LogFile::getInstanceWithoutCreating())
        log->write ("Quit did not finish within " + juce::String (quitLimit.count()) + " s: ending the process");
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
        quitSignals = std::make_unique<QuitSignals> ([this] { systemRequestedQuit(); });
    mainWindow = std::make_unique<StandaloneAppWindow> (productinfo::productName, juce::Colour (0xffc0c0c0));
    mainWindow->setVisible (true);
}

void AppClass::shutdown()
{
    if (mainWindow == nullptr)
        return;
    mainWindow->savePreferences();
    const QuitDeadline deadline (quitLimit, endTheProcess);
    mainWindow.reset();
}

void AppClass::anotherInstanceStarted (const juce::String&) {}

void AppClass::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->requestQuit();
    else
        quit();
}
