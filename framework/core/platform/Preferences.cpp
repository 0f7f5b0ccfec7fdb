/*
 * Turns the text values of a property set the caller passes in into lists, flags, positions and
 * XML, and back again. No state is kept here: a setter changes that set alone. A getter's fallback
 * is worked out on each read and not stored, so a missing key stays missing until a setter writes
 * it. Small helpers share the null check, and functions that need another fallback make it
 * themselves.
 */
#include "framework/core/platform/Preferences.h"

#include "framework/core/processor/CurrentWrapperType.h"
#include "framework/presets/CategoryList.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/XmlReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace preferences
{
namespace
{
constexpr int factoryDefaultProgram = 18;
// JUCE 7 numbers its wrapper types without the retired RTAS entry.
constexpr int standaloneWrapperType = juce::AudioProcessor::wrapperType_Standalone;

juce::String getText (const juce::PropertySet* preferences, const char* key)
{
    return preferences != nullptr ? preferences->getValue (key) : juce::String();
}

void setText (juce::PropertySet* preferences, const char* key, const juce::String& value)
{
    if (preferences != nullptr)
        preferences->setValue (key, value);
}

// Getter and setter both build the key here, so they cannot drift apart: a partset called Drums
// uses DeletedFactoryPartsetsDrums.
juce::String deletedPartsetsKey (const juce::String& partsetName)
{
    return "DeletedFactoryPartsets" + partsetName;
}
}

juce::String getDefaultPreset (const juce::PropertySet* preferences)
{
    if (preferences == nullptr)
        return {};

    const auto address = preferences->getValue ("DefaultPreset");
    // A stored empty value counts as no choice, the same as a missing key. The version rule in
    // PreferencesFile.cpp relies on this when it writes an empty string to return to program 18.
    if (address.isEmpty())
        return filesystem::joinPath (filesystem::factoryPrefix, juce::String (factoryDefaultProgram));

    return address;
}

void setDefaultPreset (juce::PropertySet* preferences, const juce::String& address)
{
    setText (preferences, "DefaultPreset", address);
}

juce::String getAuthor (const juce::PropertySet* preferences)
{
    return getText (preferences, "Author");
}
void setAuthor (juce::PropertySet* preferences, const juce::String& author)
{
    setText (preferences, "Author", author);
}

juce::StringArray getPresetCategories (const juce::PropertySet* preferences)
{
    return parseCategoryList (getText (preferences, "PresetCategories"));
}

void setPresetCategories (juce::PropertySet* preferences, const juce::StringArray& categories)
{
    setText (preferences, "PresetCategories", joinCategoryList (categories));
}

URLs getFavourites (const juce::PropertySet* preferences)
{
    return URLs::fromCommaSeparated (getText (preferences, "Favourites"));
}

void setFavourites (juce::PropertySet* preferences, const URLs& favourites)
{
    setText (preferences, "Favourites", favourites.joinWithCommas());
}

URLs getDeletedFactoryPresets (const juce::PropertySet* preferences)
{
    return URLs::fromCommaSeparated (getText (preferences, "DeletedFactoryPresets"));
}

void setDeletedFactoryPresets (juce::PropertySet* preferences, const URLs& deleted)
{
    setText (preferences, "DeletedFactoryPresets", deleted.joinWithCommas());
}

juce::StringArray getDeletedFactoryPartsets (const juce::PropertySet* preferences, const juce::String& partsetName)
{
    if (preferences == nullptr)
        return {};

    const auto text = preferences->getValue (deletedPartsetsKey (partsetName));
    if (text.isEmpty())
        return {};

    // No quote characters are given, so a quote in a name is plain text. Duplicates are compared
    // with case: "Bass,,Bass,bass" becomes Bass and bass, the gap going in the last step.
    auto deleted = juce::StringArray::fromTokens (text, ",", {});
    deleted.removeDuplicates (false);
    deleted.removeEmptyStrings (true);
    return deleted;
}

void setDeletedFactoryPartsets (juce::PropertySet* preferences, const juce::String& partsetName,
                                const juce::StringArray& deleted)
{
    if (preferences == nullptr)
        return;

    if (deleted.isEmpty())
        preferences->removeValue (deletedPartsetsKey (partsetName));
    else
        preferences->setValue (deletedPartsetsKey (partsetName), deleted.joinIntoString (","));
}

// A relative root would put the library wherever the host happened to start.
juce::String getLibraryRoot (const juce::PropertySet* preferences)
{
    const auto root = getText (preferences, "LibraryRoot");
    return juce::File::isAbsolutePath (root) ? root : juce::String();
}

bool getGlobalCrashHandler (const juce::PropertySet* preferences)
{
    if (preferences == nullptr)
        return false;

    // The fallback counts only while the key is missing: a stored 0 turns the handler off in the
    // standalone program too, and a stored 1 turns it on in a plug-in.
    const int fallback = currentWrapperType.load() == standaloneWrapperType ? 1 : 0;
    return preferences->getIntValue ("GlobalCrashHandler", fallback) != 0;
}

std::unique_ptr<juce::XmlElement> getAudioSetup (const juce::PropertySet* preferences)
{
    return preferences != nullptr ? xmlreader::parse (preferences->getValue ("AudioSetup")) : nullptr;
}

void setAudioSetup (juce::PropertySet* preferences, const juce::XmlElement* state)
{
    if (preferences != nullptr)
        preferences->setValue ("AudioSetup", state);
}

bool hasWindowPosition (const juce::PropertySet* preferences)
{
    // Both keys are needed, as getWindowPosition fills a missing coordinate with 0. Its result of
    // 0, 0 may be a stored position or none, and only this test tells them apart.
    return preferences != nullptr && preferences->containsKey ("WindowX") && preferences->containsKey ("WindowY");
}

juce::Point<int> getWindowPosition (const juce::PropertySet* preferences)
{
    if (preferences == nullptr)
        return {};

    return { preferences->getIntValue ("WindowX", 0), preferences->getIntValue ("WindowY", 0) };
}

void setWindowPosition (juce::PropertySet* preferences, juce::Point<int> position)
{
    if (preferences == nullptr)
        return;

    preferences->setValue ("WindowX", position.x);
    preferences->setValue ("WindowY", position.y);
}

bool getFullScreen (const juce::PropertySet* preferences)
{
    return preferences != nullptr && preferences->getBoolValue ("FullScreen", false);
}

void setFullScreen (juce::PropertySet* preferences, bool fullScreen)
{
    if (preferences != nullptr)
        preferences->setValue ("FullScreen", fullScreen);
}

bool getModalPresetBrowser (const juce::PropertySet* preferences)
{
    return preferences != nullptr && preferences->getBoolValue ("ModalPresetBrowser", false);
}

int getCarbonAUInterface (const juce::PropertySet* preferences)
{
    return preferences != nullptr ? preferences->getIntValue ("CarbonAUInterface", 1) : 1;
}

void saveTreeViewState (juce::PropertySet* preferences, juce::TreeView& tree, const juce::String& key)
{
    if (preferences == nullptr)
        return;

    // True also records the scroll position. A tree without a root item gives no state, and the
    // value stored earlier then stays.
    if (auto state = tree.getOpennessState (true))
        preferences->setValue (key, state.get());
}

void restoreTreeViewState (const juce::PropertySet* preferences, juce::TreeView& tree, const juce::String& key)
{
    // Missing or unparsable text leaves the tree as it is. True also selects again the items
    // recorded as selected.
    if (preferences != nullptr && preferences->getValue (key).isNotEmpty())
        if (auto state = xmlreader::parse (preferences->getValue (key)))
            tree.restoreOpennessState (*state, true);

    // Runs after the restore, and even without preferences: a stored state may have closed the
    // root, and a hidden root that is closed shows no children and offers nothing to click.
    if (! tree.isRootItemVisible())
        if (auto* root = tree.getRootItem())
            root->setOpen (true);
}
} // namespace preferences
