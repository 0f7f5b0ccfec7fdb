/*
 * Rewrites a stored address after a move by comparing paths without their prefixes and swapping
 * the leading part that moved.
 */
#include "framework/presets/AddressMove.h"

#include "framework/presets/LibraryAddress.h"

namespace filesystem
{
namespace
{
bool isUserFileUrl (const juce::String& address)
{
    return isUserUrl (address) || isUserBankUrl (address) || isUserFxpUrl (address) || isUserFxbUrl (address);
}
} // namespace

juce::String addressAfterMove (const juce::String& address, const juce::String& from, const juce::String& to)
{
    if (! isUserFileUrl (address) || ! isUserFileUrl (from) || (to.isNotEmpty() && ! isUserFileUrl (to)))
        return address;

    // One length serves all the user prefixes, so they must stay equally long.
    const auto remainder = address.substring (prefixLength);
    // The "/" added in the test below keeps siblings apart: moving "Old" affects "Old/a" but not
    // "Older/a".
    const auto moved = from.substring (prefixLength);
    // The library root itself never moves.
    if (moved.isEmpty() || (remainder != moved && ! remainder.startsWith (moved + "/")))
        return address;

    if (to.isEmpty())
        return {};
    return address.substring (0, prefixLength) + to.substring (prefixLength) + remainder.substring (moved.length());
}
} // namespace filesystem
