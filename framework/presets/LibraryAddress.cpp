#include "framework/presets/LibraryAddress.h"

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

    return prefix + address.substring (prefix.length());
}

namespace
{
juce::String dropLastPiece (const juce::String& address)
{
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

    if (isUserBankUrl (address) || isUserFxbUrl (address))
        return dropLastPiece (dropLastPiece (address));

    return {};
}

void splitPath (const juce::String& path, juce::StringArray& parts)
{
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
    return ! pieces.contains (".") && ! pieces.contains ("..");
}

bool isValidName (const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf ("/\\") && name != "." && name != "..";
}

juce::String getShowDirectoryText()
{
    return "Show Directory";
}
} // namespace filesystem
