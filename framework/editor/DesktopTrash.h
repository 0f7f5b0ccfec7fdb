#pragma once

#include <juce_core/juce_core.h>

// Moves user files and folders into the desktop's trash, the freedesktop.org
// one under $XDG_DATA_HOME/Trash, so that the file manager can put them back.
// JUCE's own move-to-trash ignores XDG_DATA_HOME, writes no restore record
// and fails where the trash folder has never been made.
//
// The trash folders are made (owner only) when missing. The record
// "info/<name>.trashinfo" is claimed first, with exclusive creation, so two
// deletions never pick the same name; then one rename moves the item into
// "files/<name>". A clash with an earlier deletion of the same name gets
// " 2", " 3" … before the extension. Nothing is copied: an item on another
// file system than the trash fails and stays where it is.
//
// Threads: stateless; the browsers call it on the message thread.
namespace desktoptrash
{
// The trash folder for the current environment.
juce::File getTrashFolder();

// False, with the item untouched and no record left behind, on any failure.
// A symbolic link is moved itself, never what it points to.
bool moveToTrash (const juce::File& item);
} // namespace desktoptrash
