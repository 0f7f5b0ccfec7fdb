#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class EditorBase;

// The warning when the folder cannot be made.
inline constexpr const char* folderNotCreatedMessage =
    "Folder could not be created. Please ensure that you have permission to create this folder.";

// The "New Folder Name" dialog: asks for a name, makes the folder in the
// parent folder and hands it to onCreated (which may be empty). Failures
// are warning alerts over the alert parent (the preset manager). Returns at
// once.
void showNewFolderDialog (const juce::String& parentFolderPath, juce::Component* alertParent, EditorBase* editor,
                          std::function<void (const juce::File&)> onCreated);
