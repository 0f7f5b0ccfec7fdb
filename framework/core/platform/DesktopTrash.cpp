/*
 * Moves an item into the trash in steps whose order matters. The folders are made first, then an
 * info file is created exclusively, which reserves the name, and only then is the item renamed
 * into "files" under that name. If the rename fails, the info file is deleted again, which frees
 * the name. Both names derive from one string, the info file's being that string plus the
 * extension, and this pairing links the two.
 */
#include "framework/core/platform/DesktopTrash.h"

#include "framework/presets/FolderEntry.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktoptrash
{
namespace
{
// Missing parents are made with JUCE's usual permissions, and only the last folder gets 0700. The
// second isDirectory() accepts a folder that another program made in between; a plain file in its
// place is a failure.
bool makeTrashDirectory (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    if (folder.exists() || ! folder.getParentDirectory().createDirectory().wasOk())
        return false;
    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || folder.isDirectory();
}

// The path as the info file spells it: bytes other than unreserved ones
// and "/" percent-encoded.
juce::String encodeTrashPath (const juce::String& path)
{
    juce::String encoded;
    for (const char* p = path.toRawUTF8(); *p != 0; ++p)
    {
        // Works on UTF-8 bytes, not characters: a space becomes %20 and "é" becomes %C3%A9. The
        // padding keeps two digits for small values, so a newline is %0A and cannot break the info
        // file's lines.
        const auto byte = static_cast<unsigned char> (*p);
        if (juce::CharacterFunctions::isLetterOrDigit (static_cast<char> (byte)) && byte < 0x80)
            encoded << static_cast<char> (byte);
        else if (byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~')
            encoded << static_cast<char> (byte);
        else
            encoded << "%" << juce::String::toHexString (static_cast<int> (byte)).paddedLeft ('0', 2).toUpperCase();
    }
    return encoded;
}

const juce::String infoExtension (".trashinfo");

// The name the item takes in the trash: its own, or for a later attempt with
// " 2", " 3"... before its extension, and cut so that the info file's name
// (this name and ".trashinfo") still fits in a file name. The info file
// keeps where the item came from, so a shortened name loses nothing.
juce::String trashName (const juce::String& fileName, int attempt)
{
    const auto room = filesystem::maxFileNameBytes - static_cast<std::size_t> (infoExtension.length());
    if (attempt == 1 && fileName.getNumBytesAsUTF8() <= room)
        return fileName;

    constexpr std::size_t longestKeptExtension = 16;
    const auto dot = fileName.lastIndexOfChar ('.');
    // A dot at the very start marks a hidden file, not an extension. An extension over 16 bytes
    // counts as part of the base and may be cut with it. On attempt 2, "song.pdf" splits into
    // "song" and ".pdf" and gives "song 2.pdf".
    auto extension = dot > 0 ? fileName.substring (dot) : juce::String();
    if (extension.getNumBytesAsUTF8() > longestKeptExtension)
        extension = {};
    const auto base = fileName.dropLastCharacters (extension.length());
    const auto counter = attempt == 1 ? juce::String() : " " + juce::String (attempt);
    const auto kept = room - counter.getNumBytesAsUTF8() - extension.getNumBytesAsUTF8();
    return filesystem::truncateToBytes (base, kept) + counter + extension;
}

// Creates info/<name>.trashinfo for the first free name, so that no other
// program takes the same name meanwhile; returns the name, or empty.
juce::String claimTrashName (const juce::File& files, const juce::File& info, const juce::String& fileName,
                             const juce::String& infoText)
{
    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        const auto name = trashName (fileName, attempt);
        const auto trashed = filesystem::folderEntry (files, name);
        const auto infoFile = filesystem::folderEntry (info, name + infoExtension);
        if (trashed == juce::File() || infoFile == juce::File())
            return {};
        // An item may lie in "files" without an info file, so this is checked as well as the
        // exclusive creation below. The link test catches a dangling link, for which exists() is
        // false.
        if (trashed.exists() || trashed.isSymbolicLink())
            continue;

        const auto infoPath = infoFile.getFullPathName();
        const int fd = ::open (infoPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const auto text = infoText.toStdString();
        const bool written = ::write (fd, text.data(), text.size()) == static_cast<ssize_t> (text.size());
        // close() comes first in the condition so that the descriptor is closed even after a short
        // write. Either failure removes the incomplete info file and ends the search.
        if (::close (fd) == 0 && written)
            return name;
        ::unlink (infoPath.toRawUTF8());
        return {};
    }
    return {};
}
}

juce::File getTrashFolder()
{
    // An unset or relative value falls back to the folder under the user's home.
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base =
        juce::File::isAbsolutePath (dataHome)
            ? juce::File (dataHome)
            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return base.getChildFile ("Trash");
}

bool moveToTrash (const juce::File& item)
{
    // A dangling link does not "exist" but can still be moved, as the rename acts on the link
    // itself.
    if (! item.exists() && ! item.isSymbolicLink())
        return false;

    const auto trash = getTrashFolder();
    const auto files = trash.getChildFile ("files");
    const auto info = trash.getChildFile ("info");
    if (! makeTrashDirectory (trash) || ! makeTrashDirectory (files) || ! makeTrashDirectory (info))
        return false;

    const auto infoText = "[Trash Info]\nPath=" + encodeTrashPath (item.getFullPathName())
                          + "\nDeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
    const auto name = claimTrashName (files, info, item.getFileName(), infoText);
    if (name.isEmpty())
        return false;

    const auto trashed = filesystem::folderEntry (files, name);
    if (std::rename (item.getFullPathName().toRawUTF8(), trashed.getFullPathName().toRawUTF8()) == 0)
        return true;

    // Without this, the trash would keep an entry for an item that never arrived, and its name
    // would stay taken.
    filesystem::folderEntry (info, name + infoExtension).deleteFile();
    return false;
}
}
