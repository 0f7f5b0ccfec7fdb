#pragma once

#include "framework/editor/dialogs/ModalDialogCallback.h"
#include "framework/editor/dialogs/WexModalDialogWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Shows the content (taken over) in a new modal window, drawn at the scale
// (the editor's zoom) or, where the work area is too small for that, at the
// largest smaller scale at which the window and the window manager's frame
// fit inside it, and returns at once: the window, for the caller to
// inspect. The window goes on the desktop already sized and placed: centred
// on the editor the parent lies in (or is), when that editor shows, so that
// it opens over its editor and on its screen; centred on the display
// otherwise; and then moved the least it takes for it and the window
// manager's frame around it to lie whole in the work area. It tells the
// window manager, before it first shows, that it is a modal dialog of the
// top-level window the parent lies in (see
// framework/ui/components/DialogWindowHints.h), so that window managers
// float it over that window, tiling ones too. The callback, which may be
// empty, hears the end: true when the content ended the modal state with a
// positive result, false for Escape and the close button. An exception
// escaping it becomes a warning alert with its text. JUCE deletes the
// window and the content once the modal state ended.
//
// When the parent lies in an editor (or is one), the editor deletes the
// window, if it still exists, when it is deleted itself: the callback is
// then not called.
//
// Message thread only. titleBarButtons takes juce::DocumentWindow's flags.
WexModalDialogWindow* showModalDialog (const juce::String& title, juce::Component* content, juce::Component* parent,
                                       double scale, std::shared_ptr<ModalDialogCallback> callback,
                                       bool escapeKeyCloses, int titleBarButtons);
