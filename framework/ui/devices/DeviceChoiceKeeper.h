#pragma once

#include <juce_core/juce_core.h>

namespace wex
{
// A device manager that keeps a choice of devices its type could not list
// yet (a server slow to answer) and opens it once the type lists them. The
// Devices page tells it of the user's choices, which only it can tell from
// the manager's own changes, and shows that it is still looking.
//
// Message thread only.
class DeviceChoiceKeeper
{
public:
    virtual ~DeviceChoiceKeeper() = default;

    // The user chose the current type in the type box, after the manager
    // was asked to open its devices.
    virtual void typeChosen() = 0;
    // The user chose these devices of the current type (empty: none), after
    // the manager was asked to open them.
    virtual void devicesChosen (const juce::String& outputName, const juce::String& inputName) = 0;
    // The user opened a device menu of the current type, without a device,
    // and the type listed none: the manager may look again for a while, so
    // that the open menu takes the devices a later scan finds.
    virtual void devicesLookedFor() = 0;
    // Whether a choice of devices of that type still waits for them, or the
    // manager still looks for them.
    virtual bool isLookingForDevicesOf (const juce::String& typeName) const = 0;
};
}
