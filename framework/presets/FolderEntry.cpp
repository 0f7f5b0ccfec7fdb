/*
 * Checks names as single folder entries and joins them to folders as plain text. withExtension()
 * rebuilds a name and passes it to folderEntry(), which asks isFolderEntryName() and through it
 * hasEntryLetters(). A refused name gives juce::File(), so callers must test the result before
 * using it.
 */
#include "framework/presets/FolderEntry.h"

namespace filesystem
{
bool hasEntryLetters (const juce::String& name)
{
    if (name == "." || name == "..")
        return false;

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '/' || c < 0x20 || (c >= 0x7f && c < 0xa0))
            return false;
    }
    return true;
}

bool isFolderEntryName (const juce::String& name)
{
    return name.isNotEmpty() && name.getNumBytesAsUTF8() <= maxFileNameBytes && hasEntryLetters (name);
}

juce::File folderEntry (const juce::File& folder, const juce::String& name)
{
    if (folder == juce::File() || ! isFolderEntryName (name))
        return {};

    // Joined as text: the folder is already a full path, and nothing in the
    // name is read as anything but letters.
    const auto& path = folder.getFullPathName();
    // The root folder already ends in "/": it gives "/name" rather than "//name".
    return juce::File::createFileWithoutCheckingPath (path.endsWithChar ('/') ? path + name : path + "/" + name);
}

juce::File withExtension (const juce::File& file, const juce::String& extension)
{
    if (file == juce::File())
        return {};
    // Only the last extension goes: "a.b.xml" with ".fxp" becomes "a.b.fxp".
    return folderEntry (file.getParentDirectory(), file.getFileNameWithoutExtension() + extension);
}

juce::String truncateToBytes (const juce::String& text, std::size_t maxBytes)
{
    juce::String kept;
    std::size_t bytes = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto size = juce::CharPointer_UTF8::getBytesRequiredFor (*p);
        // With a limit of 4, "aéé" keeps "aé" (3 bytes), since the next "é" would make 5.
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        kept += *p;
    }
    return kept;
}
} // namespace filesystem
