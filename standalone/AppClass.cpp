#include "standalone/AppClass.h"

#include "framework/core/platform/ProductInfo.h"
#include "standalone/QuitSignals.h"
#include "standalone/StandaloneAppWindow.h"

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

void AppClass::shutdown() {}

void AppClass::anotherInstanceStarted (const juce::String&) {}

void AppClass::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->requestQuit();
    else
        quit();
}
