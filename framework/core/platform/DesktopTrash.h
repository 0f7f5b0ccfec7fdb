#pragma once

#include <juce_core/juce_core.h>

// The user's desktop trash (the freedesktop layout): a file goes to
// $XDG_DATA_HOME/Trash/files (~/.local/share by default) with an info file
// in Trash/info telling where it came from and when, so that the desktop's
// file manager can put it back. Missing trash folders are made, readable by
// the user alone. A file on another file system than the trash is not
// copied over: the move fails and the file stays where it was.
//
// Message thread; the trash is shared with every program of the user, so a
// free name is claimed by creating its info file exclusively.
namespace desktoptrash
{
// The trash folder that holds "files" and "info".
juce::File getTrashFolder();

// True when the file or folder now lies in the trash.
bool moveToTrash (const juce::File& item);
}
