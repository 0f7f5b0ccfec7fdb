/*
 * Moves an item into the desktop's trash in one pass: make the folders, build the restore record,
 * then try names until one is free in both "files" and "info". The record is written and synced
 * before the item is renamed, so an item in the trash has its way back on disk. When a step after
 * the claim fails, the record is unlinked again.
 */
#include "framework/editor/DesktopTrash.h"

#include "framework/core/platform/XdgFolder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktoptrash
{
namespace
{
bool makeOwnerOnlyFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
    {
        // EEXIST is no failure, since another program may have made the folder after the test
        // above. The test at the end still refuses a plain file of that name.
        if (::mkdir (folder.getFullPathName().toRawUTF8(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return folder.isDirectory();
}

// A path as the restore record wants it: every byte outside the unreserved
// URI characters and "/" escaped as %XX.
juce::String escapeTrashPath (const juce::String& path)
{
    juce::String escaped;
    // Goes byte by byte through the UTF-8 text, so a space becomes %20 and "é" becomes %C3%A9.
    for (const auto* p = path.toRawUTF8(); *p != 0; ++p)
    {
        const auto byte = static_cast<unsigned char> (*p);
        if (juce::CharacterFunctions::isLetterOrDigit (static_cast<char> (byte)) && byte < 0x80)
            escaped << static_cast<char> (byte);
        else if (byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~')
            escaped << static_cast<char> (byte);
        else
            escaped << "%" << juce::String::toHexString (static_cast<int> (byte)).paddedLeft ('0', 2).toUpperCase();
    }
    return escaped;
}

juce::String makeTrashRecord (const juce::File& item)
{
    return "[Trash Info]\nPath=" + escapeTrashPath (item.getFullPathName())
           + "\nDeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
}

juce::String trashNameFor (const juce::File& item, int attempt)
{
    if (attempt == 1)
        return item.getFileName();
    // A folder has no extension to keep apart: the second "a.txt" becomes "a 2.txt", but a folder
    // "v1.2" becomes "v1.2 2".
    const auto stem = item.isDirectory() ? item.getFileName() : item.getFileNameWithoutExtension();
    const auto extension = item.isDirectory() ? juce::String() : item.getFileExtension();
    return stem + " " + juce::String (attempt) + extension;
}

bool writeWhole (int descriptor, const juce::String& text)
{
    const auto* data = text.toRawUTF8();
    auto left = text.getNumBytesAsUTF8();
    while (left > 0)
    {
        // One write may take only part of the text, so the loop goes on from where it stopped; a
        // signal before any byte was written just repeats the call.
        const auto written = ::write (descriptor, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<size_t> (written);
    }
    return ::fsync (descriptor) == 0;
}
} // namespace

juce::File getTrashFolder()
{
    return juce::File (xdgBaseFolder ("XDG_DATA_HOME", ".local/share")).getChildFile ("Trash");
}

bool moveToTrash (const juce::File& item)
{
    // exists() follows links, so a link whose target is gone needs the second test to be accepted.
    if (! item.exists() && ! item.isSymbolicLink())
        return false;

    const auto trash = getTrashFolder();
    const auto files = trash.getChildFile ("files");
    const auto info = trash.getChildFile ("info");
    // makeOwnerOnlyFolder makes a single level, so the parents come first, and the trash folder
    // before the two inside it.
    trash.getParentDirectory().createDirectory();
    if (! makeOwnerOnlyFolder (trash) || ! makeOwnerOnlyFolder (files) || ! makeOwnerOnlyFolder (info))
        return false;

    // The record holds the original path and not the name in the trash, so one text serves every
    // attempt.
    const auto record = makeTrashRecord (item);
    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        const auto name = trashNameFor (item, attempt);
        const auto recordFile = info.getChildFile (name + ".trashinfo");
        const auto target = files.getChildFile (name);
        // rename would silently replace a file already there, so a taken name is skipped even when
        // it has no record.
        if (target.exists() || target.isSymbolicLink())
            continue;

        const int descriptor = ::open (recordFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (descriptor < 0)
        {
            // Another deletion holds this name, so the next number is tried; other errors would
            // only repeat.
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool recorded = writeWhole (descriptor, record);
        const bool closed = ::close (descriptor) == 0;
        if (recorded && closed
            && std::rename (item.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return true;

        ::unlink (recordFile.getFullPathName().toRawUTF8());
        return false;
    }
    return false;
}
} // namespace desktoptrash
