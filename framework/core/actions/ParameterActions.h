#pragma once

#include "framework/core/actions/AbstractAction.h"

#include <memory>

class ParameterChanger;

// The undoable change of one parameter from oldValue to newValue (both
// normalised). It sets the value through the host-notifying path inside a
// gesture, so undo and redo reach the host's automation like a knob move.
// Changes of the same parameter meld; one undo then returns to the value
// before the first of them.
std::unique_ptr<AbstractAction> makeParamChangeAction (ParameterChanger& changer, int index, float oldValue,
                                                       float newValue);
