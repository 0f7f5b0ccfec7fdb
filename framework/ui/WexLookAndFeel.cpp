/*
 * Defines the shared instance's storage and clears its pointer on destruction.
 */
#include "framework/ui/WexLookAndFeel.h"

JUCE_IMPLEMENT_SINGLETON (WexLookAndFeel)

WexLookAndFeel::WexLookAndFeel() = default;

WexLookAndFeel::~WexLookAndFeel()
{
    clearSingletonInstance();
}
