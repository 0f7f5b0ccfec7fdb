#include "framework/presets/FileSystemImpl.h"

#include "framework/core/platform/ProductInfo.h"
#include "framework/core/platform/XdgFolder.h"
#include "framework/presets/LibraryAddress.h"

namespace filesystem
{
namespace
{
const juce::String productFolder = juce::String ("/") + productinfo::productName + "/";

// Kinds come from the library code, but a partset kind carries a partset's
// name: it must name a folder inside the library, never beside or above it.
bool isLibraryKind (const juce::String& kind)
{
    return kind.isNotEmpty() && ! kind.startsWithChar ('/') && staysInsideFolder (kind);
}

// The remainder of a file address is appended to its library folder, so it
// must start a new piece of the path and never climb out of the folder.
bool isLibraryRemainder (const juce::String& remainder)
{
    return (remainder.isEmpty() || remainder.startsWithChar ('/')) && staysInsideFolder (remainder);
}
}

FileSystemImpl::FileSystemImpl (juce::String root)
    : libraryRoot (std::move (root))
{
}

juce::String FileSystemImpl::chooseFolder (const juce::String& kind) const
{
    if (libraryRoot.isNotEmpty())
        return libraryRoot + productFolder + kind;

    const auto oldFolder = juce::String ("~/.") + productinfo::makerName + productFolder + kind;
    if (directoryExists (oldFolder))
        return oldFolder;

    return xdgBaseFolder ("XDG_DATA_HOME", ".local/share") + "/" + productinfo::makerName + productFolder + kind;
}

juce::String FileSystemImpl::getDataFolder (const juce::String& kind) const
{
    if (! isLibraryKind (kind))
        return {};

    const auto folder = chooseFolder (kind);
    if (directoryExists (folder) || juce::File (folder).createDirectory().wasOk())
        return folder;

    return {};
}

bool FileSystemImpl::directoryExists (const juce::String& path) const
{
    return juce::File::isAbsolutePath (path) && juce::File (path).isDirectory();
}

juce::String FileSystemImpl::resolveUrl (const juce::String& address) const
{
    juce::String kind;
    if (isUserUrl (address) || isUserBankUrl (address) || isUserFxpUrl (address) || isUserFxbUrl (address))
        kind = "Presets";
    else if (isPartsetUrl (address))
        kind = "Partsets";
    else
        return {};

    const auto remainder = address.substring (prefixLength);
    if (! isLibraryRemainder (remainder))
        return {};

    // Without its folder the remainder alone would be read as a path from
    // the root of the file system.
    const auto folder = getDataFolder (kind);
    if (folder.isEmpty())
        return {};

    return folder + remainder;
}

juce::String FileSystemImpl::getPresetFilePath (const juce::String& address) const
{
    static const juce::String extension (".xml");

    if (! address.endsWithIgnoreCase (extension))
        return {};

    const auto path = resolveUrl (address);
    if (path.isEmpty())
        return {};

    return path.dropLastCharacters (extension.length());
}
} // namespace filesystem
