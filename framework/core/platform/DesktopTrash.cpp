#include "framework/core/platform/DesktopTrash.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktoptrash
{
namespace
{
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

// Creates info/<name>.trashinfo for the first free name, so that no other
// program takes the same name meanwhile; returns the name, or empty.
juce::String claimTrashName (const juce::File& files, const juce::File& info, const juce::String& fileName,
                             const juce::String& infoText)
{
    const auto base = juce::File::createFileWithoutCheckingPath (fileName).getFileNameWithoutExtension();
    const auto extension = juce::File::createFileWithoutCheckingPath (fileName).getFileExtension();
    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        const auto name = attempt == 1 ? fileName : base + " " + juce::String (attempt) + extension;
        if (files.getChildFile (name).exists())
            continue;

        const auto infoPath = info.getChildFile (name + ".trashinfo").getFullPathName();
        const int fd = ::open (infoPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const auto text = infoText.toStdString();
        const bool written = ::write (fd, text.data(), text.size()) == static_cast<ssize_t> (text.size());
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
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base =
        juce::File::isAbsolutePath (dataHome)
            ? juce::File (dataHome)
            : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return base.getChildFile ("Trash");
}

bool moveToTrash (const juce::File& item)
{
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

    if (std::rename (item.getFullPathName().toRawUTF8(), files.getChildFile (name).getFullPathName().toRawUTF8()) == 0)
        return true;

    info.getChildFile (name + ".trashinfo").deleteFile();
    return false;
}
}
