/*
 * Tells library addresses apart by their prefix and does the text work on them and on names,
 * without touching the disk. getParentUrl() picks by prefix how much to cut, and
 * staysInsideFolder() splits a relative path and tests its non-empty pieces as folder entries.
 * checkStorableName() adds the stricter rules for typed names on top of isValidName().
 */
#include "framework/presets/LibraryAddress.h"

#include "framework/presets/FolderEntry.h"

namespace filesystem
{
bool isUserUrl (const juce::String& address)
{
    return address.startsWith (userPrefix);
}
bool isUserBankUrl (const juce::String& address)
{
    return address.startsWith (userBankPrefix);
}
bool isUserFxpUrl (const juce::String& address)
{
    return address.startsWith (userFxpPrefix);
}
bool isUserFxbUrl (const juce::String& address)
{
    return address.startsWith (userFxbPrefix);
}
bool isPartsetUrl (const juce::String& address)
{
    return address.startsWith (partsetPrefix);
}
bool isFactoryUrl (const juce::String& address)
{
    return address.startsWith (factoryPrefix);
}
bool isCurrentBankUrl (const juce::String& address)
{
    return address.startsWith (currentBankPrefix);
}
bool isFactoryPartsetUrl (const juce::String& address)
{
    return address.startsWith (factoryPartsetPrefix);
}
bool isFavouritesUrl (const juce::String& address)
{
    return address.startsWith (favouritesPrefix);
}
bool isRecentsUrl (const juce::String& address)
{
    return address.startsWith (recentsPrefix);
}
bool isCategoryUrl (const juce::String& address)
{
    return address.startsWith (categoryPrefix);
}

juce::String replacePrefix (const juce::String& address, const juce::String& prefix)
{
    if (address.length() < prefix.length())
        return {};

    // "[User]/a.xml" with "[UsBk]" gives "[UsBk]/a.xml"; only the length was tested, not which
    // prefix the address had.
    return prefix + address.substring (prefix.length());
}

namespace
{
juce::String dropLastPiece (const juce::String& address)
{
    // Without a "/" the address comes back whole, so "[User]" stays "[User]".
    return address.upToLastOccurrenceOf ("/", false, true);
}
}

juce::String getParentUrl (const juce::String& address)
{
    if (address.isEmpty())
        return {};

    if (isFactoryUrl (address))
        return factoryPrefix;

    if (isUserUrl (address) || isUserFxpUrl (address))
        return dropLastPiece (address);

    // "[UsBk]/a/b.fxb/3" loses "/3" and then "/b.fxb", which leaves "[UsBk]/a".
    if (isUserBankUrl (address) || isUserFxbUrl (address))
        return dropLastPiece (dropLastPiece (address));

    return {};
}

void splitPath (const juce::String& path, juce::StringArray& parts)
{
    // "/a//b" gives "", "a", "" and "b"; once no "/" is left, fromFirstOccurrenceOf() returns an
    // empty string, which ends the loop.
    for (auto rest = path; rest.isNotEmpty(); rest = rest.fromFirstOccurrenceOf ("/", false, false))
        parts.add (rest.upToFirstOccurrenceOf ("/", false, false));
}

juce::String joinPath (const juce::String& a, const juce::String& b)
{
    return a + "/" + b;
}

bool staysInsideFolder (const juce::String& relativePath)
{
    juce::StringArray pieces;
    splitPath (relativePath, pieces);
    // An empty path has no pieces and passes, while "a/../b" fails at its second piece.
    for (const auto& piece : pieces)
        if (piece.isNotEmpty() && ! isFolderEntryName (piece))
            return false;
    return true;
}

bool isValidName (const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf ("/\\") && name != "." && name != "..";
}

NameProblem checkStorableName (const juce::String& name, const juce::String& extension)
{
    // Tested first, as isValidName() also refuses the empty name and would turn it into
    // invalidLetters.
    if (name.isEmpty())
        return NameProblem::empty;

    const auto hasControlCharacter = [&name]
    {
        for (auto c : name)
            if (c < 0x20 || (c >= 0x7f && c < 0xa0))
                return true;
        return false;
    };
    if (! isValidName (name) || name.startsWithChar ('.') || name.containsChar (',') || hasControlCharacter())
        return NameProblem::invalidLetters;

    // A 251-byte name plus ".xml" makes 255 bytes and passes, one of 252 is too long; a name that
    // already ends in the extension is measured as it stands.
    const auto fileName = name.endsWith (extension) ? name : name + extension;
    if (fileName.getNumBytesAsUTF8() > maxFileNameBytes)
        return NameProblem::tooLong;
    return NameProblem::none;
}

juce::String getShowDirectoryText()
{
    return "Show Directory";
}
} // namespace filesystem
