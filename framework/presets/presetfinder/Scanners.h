#pragma once

#include "framework/presets/presetfinder/Callback.h"
#include "framework/presets/presetfinder/SearchCriteria.h"

#include <juce_core/juce_core.h>

#include <set>

namespace filesystem
{
class FileSystem;
class PresetFileParser;
}

// The sources of a preset search. Each scanner hands the entries that the
// criteria keep to the callback in batches, in the order of its source. The
// folder scanners stop early when they run on a juce::Thread that has been
// asked to exit; the message thread, which is none, always scans to the end.
// Unreadable, foreign and unnamed presets are skipped without a word; files
// and folders whose names the library cannot carry are left out with a line
// in the log (filesystem::listFolder).
namespace presetfinder
{
// The "Program" children of the factory bank as "[Fact]" addresses, leaving
// out those listed in the preference "DeletedFactoryPresets" (preferences may
// be null).
void scanFactoryBank (const juce::XmlElement& bank, const juce::PropertySet* preferences,
                      const SearchCriteria& criteria, Callback& callback);

// The "Program" children of the bank the host last restored, as "[BkCk]"
// addresses.
void scanCurrentBank (const juce::XmlElement& bank, const SearchCriteria& criteria, Callback& callback);

// One library folder, without its sub-folders: its XML documents sorted by
// name, ignoring case, then its ".fxb" and its ".fxp" files as the folder
// lists them. Extensions are matched case-sensitively, as JUCE does on
// Linux.
void scanFolder (const filesystem::FileSystem& fileSystem, const filesystem::PresetFileParser& parser,
                 const juce::String& folderUrl, const SearchCriteria& criteria, Callback& callback);

// A folder and every folder below it, depth first. Each real folder is
// scanned once: one reached again through a symbolic link is passed over, so
// a link back to an ancestor ends the walk and lists nothing twice. In matchUrls mode a folder is left out, with
// everything below it, unless some listed address begins with its address.
void scanFolderTree (const filesystem::FileSystem& fileSystem, const filesystem::PresetFileParser& parser,
                     const juce::String& folderUrl, const SearchCriteria& criteria, Callback& callback,
                     std::set<juce::String>& visited);
} // namespace presetfinder
