#pragma once

#include "framework/presets/URLs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Typed access to the keys of the preferences file. Every function takes
// the preferences as a juce::PropertySet, which may be null: getters then
// give the documented fallback and setters do nothing. juce::PropertySet
// locks its own values, so any thread may call these.
namespace preferences
{
// "DefaultPreset"; an empty or missing value gives the factory default
// [Fact]/18. Without preferences: empty.
juce::String getDefaultPreset (const juce::PropertySet* preferences);
void setDefaultPreset (juce::PropertySet* preferences, const juce::String& address);

juce::String getAuthor (const juce::PropertySet* preferences);
void setAuthor (juce::PropertySet* preferences, const juce::String& author);

juce::StringArray getPresetCategories (const juce::PropertySet* preferences);
void setPresetCategories (juce::PropertySet* preferences, const juce::StringArray& categories);

URLs getFavourites (const juce::PropertySet* preferences);
void setFavourites (juce::PropertySet* preferences, const URLs& favourites);

URLs getDeletedFactoryPresets (const juce::PropertySet* preferences);
void setDeletedFactoryPresets (juce::PropertySet* preferences, const URLs& deleted);

// Kept per partset under "DeletedFactoryPartsets" + the partset's name;
// exact duplicates and blank entries are dropped on reading, and an empty
// list removes the key.
juce::StringArray getDeletedFactoryPartsets (const juce::PropertySet* preferences, const juce::String& partsetName);
void setDeletedFactoryPartsets (juce::PropertySet* preferences, const juce::String& partsetName,
                                const juce::StringArray& deleted);

// Empty when missing, and when not an absolute path (a relative one would
// name a folder under whatever the working folder is).
juce::String getLibraryRoot (const juce::PropertySet* preferences);

// Defaults to true in the standalone program and false in the plug-in.
bool getGlobalCrashHandler (const juce::PropertySet* preferences);

std::unique_ptr<juce::XmlElement> getAudioSetup (const juce::PropertySet* preferences);
void setAudioSetup (juce::PropertySet* preferences, const juce::XmlElement* state);

bool hasWindowPosition (const juce::PropertySet* preferences);
juce::Point<int> getWindowPosition (const juce::PropertySet* preferences);
void setWindowPosition (juce::PropertySet* preferences, juce::Point<int> position);

bool getFullScreen (const juce::PropertySet* preferences);
void setFullScreen (juce::PropertySet* preferences, bool fullScreen);

bool getModalPresetBrowser (const juce::PropertySet* preferences);
int getCarbonAUInterface (const juce::PropertySet* preferences);

// The tree's openness and scroll position, as XML text under the key.
void saveTreeViewState (juce::PropertySet* preferences, juce::TreeView& tree, const juce::String& key);

// Restores what saveTreeViewState stored, then opens the root item of a
// tree that hides it, so that its children show.
void restoreTreeViewState (const juce::PropertySet* preferences, juce::TreeView& tree, const juce::String& key);
} // namespace preferences
