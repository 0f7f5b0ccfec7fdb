#pragma once

#include <juce_core/juce_core.h>

// Library addresses: a six-character location prefix, then a remainder.
// "[User]", "[UsBk]", "[UsFp]", "[UsFb]" and "[Part]" name files under the
// user's library folders; "[Fact]", "[BkCk]" and "[FPrt]" name programs by
// their number from 1; "[Fvrt]", "[Rcnt]", "[Ctgr]" and "[Host]" name views
// and origins. Prefix tests are exact and case-sensitive.
namespace filesystem
{
inline constexpr int prefixLength = 6;

inline constexpr const char* userPrefix = "[User]";
inline constexpr const char* userBankPrefix = "[UsBk]";
inline constexpr const char* userFxpPrefix = "[UsFp]";
inline constexpr const char* userFxbPrefix = "[UsFb]";
inline constexpr const char* partsetPrefix = "[Part]";
inline constexpr const char* factoryPrefix = "[Fact]";
inline constexpr const char* currentBankPrefix = "[BkCk]";
inline constexpr const char* factoryPartsetPrefix = "[FPrt]";
inline constexpr const char* favouritesPrefix = "[Fvrt]";
inline constexpr const char* recentsPrefix = "[Rcnt]";
inline constexpr const char* categoryPrefix = "[Ctgr]";
inline constexpr const char* hostPrefix = "[Host]";

bool isUserUrl (const juce::String& address);
bool isUserBankUrl (const juce::String& address);
bool isUserFxpUrl (const juce::String& address);
bool isUserFxbUrl (const juce::String& address);
bool isPartsetUrl (const juce::String& address);
bool isFactoryUrl (const juce::String& address);
bool isCurrentBankUrl (const juce::String& address);
bool isFactoryPartsetUrl (const juce::String& address);
bool isFavouritesUrl (const juce::String& address);
bool isRecentsUrl (const juce::String& address);
bool isCategoryUrl (const juce::String& address);

// The prefix followed by the address without its first prefix-length
// characters; empty when the address is shorter than the prefix.
juce::String replacePrefix (const juce::String& address, const juce::String& prefix);

// The address of the location or folder that holds the address: "[Fact]"
// for a factory program, the folder of a user file (bank programs drop the
// program number too), empty for everything else.
juce::String getParentUrl (const juce::String& address);

// Appends the pieces between "/" separators; a trailing "/" adds nothing,
// "a//b" gives an empty piece between a and b.
void splitPath (const juce::String& path, juce::StringArray& parts);

juce::String joinPath (const juce::String& a, const juce::String& b);

// True when a path relative to a library folder stays inside it: every
// piece of it is one plain entry name (isFolderEntryName), so none climbs
// out or reads as a home folder; empty pieces ("a//b", a trailing "/") add
// no step. Absolute paths are the caller's to refuse.
bool staysInsideFolder (const juce::String& relativePath);

// Whether a preset, partset or folder name can become one file or folder
// name inside the library: not empty, no separator, and not "." or "..",
// which would name the folder itself or its parent.
bool isValidName (const juce::String& name);

enum class NameProblem
{
    none,
    empty,
    invalidLetters,
    tooLong
};

// Whether a name the user typed can become a file or folder in the library,
// with the extension (empty for a folder) appended unless the name already
// ends with it. Presets, folders and partsets share this rule. The caller
// trims the name first. Beyond
// isValidName it refuses control characters, a leading "." (the library
// scan skips hidden files, so the preset would never be listed), "," (the
// favourites are stored comma-separated: they quote such an entry, but
// older versions split it) and a file name longer than the 255 bytes a
// Linux file system allows.
NameProblem checkStorableName (const juce::String& name, const juce::String& extension);

juce::String getShowDirectoryText();
} // namespace filesystem
