#include "framework/presets/presetfinder/Presets.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

// Folders and presets named outside the program, with what the browser's
// own dialogs refuse.
namespace
{
class PresetLibraryNames : public PresetManagerFixture
{
};

const juce::String echoInDubTape = "[User]/Dub, Tape/Echo.xml";
} // namespace

TEST_F (PresetLibraryNames, AFavouriteAndARecentInAFolderWithACommaAreListedWhenTheBrowserOpensAgain)
{
    writePreset ("Dub, Tape/Echo.xml", "Echo");
    writePreset ("Plain.xml", "Plain");
    open (PresetManagerComponent::kBrowse);
    selectFolder ("[User]/Dub, Tape");
    ASSERT_EQ (listedUrls(), juce::StringArray (echoInDubTape));
    selectFound ({ echoInDubTape });
    manager->getFoundPresetsList().menuItemChosen (3, view().getSelected (0));
    core.addRecentPreset (echoInDubTape);

    // The favourites reach the preferences when the browser closes.
    manager.reset();
    open (PresetManagerComponent::kBrowse);
    selectFolder ("[Fvrt]");
    EXPECT_EQ (listedUrls(), juce::StringArray (echoInDubTape));
    selectFolder ("[Rcnt]");
    EXPECT_EQ (listedUrls(), juce::StringArray (echoInDubTape));
}
