#pragma once

// The integer commands that buttons and menus send (1001 to 1024: previous
// and next preset, MIDI learn, devices, about, web pages, A/B, browse, save,
// program-change list, partsets). Message thread.
class UICommandHandler
{
public:
    virtual ~UICommandHandler() = default;

    virtual bool handleUICommand (int commandId, int argument) = 0;
};

namespace uicommand
{
constexpr int startMidiLearn = 1005;
constexpr int stopMidiLearn = 1006;
constexpr int toggleCompare = 1018;
}
