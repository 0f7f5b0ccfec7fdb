/*
 * Lists a folder through std::filesystem and turns the raw names into juce::File entries. A name
 * passes isWanted() first, still as bytes, and then entryOf(), which refuses what is not strict
 * UTF-8 or not a valid folder entry. Refused names go to the log in escaped form unless the caller
 * asks for quiet, and the listing carries on with the next entry.
 */
#include "framework/presets/LibraryListing.h"

#include "framework/core/platform/LogFile.h"
#include "framework/presets/FolderEntry.h"
#include "framework/presets/XmlReader.h"

#include <filesystem>
#include <fnmatch.h>
#include <optional>
#include <string>
#include <system_error>

namespace filesystem
{
namespace
{
bool isControlCharacter (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

juce::String showBytes (const std::string& bytes)
{
    juce::String shown;
    for (const auto byte : bytes)
    {
        // Where char is signed, the cast keeps byte 0xe9 at 233, so it is written as "\xe9".
        const auto value = static_cast<unsigned char> (byte);
        shown += value < 0x20 || value >= 0x7f ? "\\x" + juce::String::toHexString (value).paddedLeft ('0', 2)
                                               : juce::String::charToString (static_cast<juce::juce_wchar> (value));
    }
    return shown;
}

void logLeftOut (const juce::String& reason, const juce::String& shownPath)
{
    if (auto* log = logging::LogFile::getInstance())
        log->write ("Left out of the library, as its name " + reason + ": " + shownPath);
}

// The folder's entry of that name, as the bytes the system gave; nothing
// when the library cannot carry the name.
std::optional<juce::File> entryOf (const juce::File& folder, const std::string& name, bool quiet)
{
    const auto& folderPath = folder.getFullPathName();
    if (! xmlreader::isStrictUtf8 (name.data(), name.size()))
    {
        if (! quiet)
            logLeftOut ("is not UTF-8", showControlCharacters (folderPath) + "/" + showBytes (name));
        return std::nullopt;
    }

    const auto text = juce::String::fromUTF8 (name.data(), static_cast<int> (name.size()));
    const auto entry = folderEntry (folder, text);
    // A directory listing yields neither ".", ".." nor a "/", so what fails the letter test here
    // is a control character.
    if (entry == juce::File())
    {
        if (! quiet)
            logLeftOut ("holds a control character", showControlCharacters (folderPath + "/" + text));
        return std::nullopt;
    }
    return entry;
}

// Tested on the bytes as the system gave them, before any string is made of
// them, as JUCE's own listing does: the wildcard by fnmatch ignoring case.
bool isWanted (const std::filesystem::directory_entry& entry, const std::string& name, int whatToFind,
               const char* wildcard)
{
    if ((whatToFind & juce::File::ignoreHiddenFiles) != 0 && name.front() == '.')
        return false;
    // Without FNM_PERIOD a "*" also matches a leading dot, so hidden entries are dropped by the
    // test above alone, when the caller asks for it.
    if (::fnmatch (wildcard, name.c_str(), FNM_CASEFOLD) != 0)
        return false;
    std::error_code failed;
    // A dangling link counts as a file, as is_directory() is false for it.
    const auto kind = entry.is_directory (failed) ? juce::File::findDirectories : juce::File::findFiles;
    return (whatToFind & kind) != 0;
}
} // namespace

juce::Array<juce::File> listFolder (const juce::File& folder, int whatToFind, const juce::String& wildcard, bool quiet)
{
    juce::Array<juce::File> entries;
    std::error_code failed;
    std::filesystem::directory_iterator listing (folder.getFullPathName().toStdString(), failed);
    // A folder that cannot be opened gives an empty array; an error part way ends the loop but
    // keeps the entries collected so far.
    for (; ! failed && listing != std::filesystem::directory_iterator(); listing.increment (failed))
    {
        const std::string name = listing->path().filename().native();
        // Filtered before entryOf(), so that the log names only entries the caller was looking
        // for.
        if (! isWanted (*listing, name, whatToFind, wildcard.toRawUTF8()))
            continue;
        if (const auto entry = entryOf (folder, name, quiet))
            entries.add (*entry);
    }
    return entries;
}

juce::String showControlCharacters (const juce::String& text)
{
    juce::String shown;
    // "é" stays readable here, while showBytes() writes it as "\xc3\xa9"; a line feed becomes
    // "\x0a" in both.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        shown += isControlCharacter (*p) ? "\\x" + juce::String::toHexString (static_cast<int> (*p)).paddedLeft ('0', 2)
                                         : juce::String::charToString (*p);
    return shown;
}
} // namespace filesystem
