#pragma once

#include "framework/core/commands/Shortcuts.h"

// Fills a processor's command registry with the framework's commands and
// their default keys. The MIDI-learn toggle is added only where MIDI learn
// is available.
void addDefaultCommands (keyboard::Shortcuts& shortcuts, bool withMidiLearn);
