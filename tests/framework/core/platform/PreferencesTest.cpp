#include "tests/framework/core/TemporaryHome.h"
#include "SmallDisk.h"

#include "framework/core/processor/CurrentWrapperType.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/framework/presets/HostileXml.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Values = std::vector<std::pair<const char*, const char*>>;

void writePreferences (const juce::File& file, const Values& values)
{
    juce::XmlElement root ("PROPERTIES");
    for (const auto& [key, value] : values)
    {
        auto* entry = root.createNewChildElement ("VALUE");
        entry->setAttribute ("name", key);
        entry->setAttribute ("val", value);
    }
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (root.writeTo (file));
}

class PreferencesTest : public ::testing::Test
{
protected:
    juce::File file (const juce::String& relative) const { return home.folder.getChildFile (relative); }

    std::unique_ptr<CheckedPropertiesFile> openWithLegacy()
    {
        return preferences::open (file ("prefs/Echolith.xml"),
                                  { file ("old/Echolith.xml"), file ("var/Echolith.xml") });
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
};

// Enough small values that JUCE's buffered writer sends the last part of
// the file in one final flush, which a full disk cuts short.
void addManyValues (juce::PropertySet& preferences)
{
    for (int i = 0; i < 300; ++i)
        preferences.setValue ("Key" + juce::String (i), juce::String::repeatedString ("v", 60));
}

class PreferencesOnAFullDiskTest : public PreferencesTest
{
protected:
    void SetUp() override
    {
        if (! disk.mounted())
            GTEST_SKIP() << "mounting a small tmpfs needs root";
    }

    SmallDisk disk { home.folder };
};
}

TEST_F (PreferencesTest, AFirstStartWritesOnlyTheVersion)
{
    {
        auto prefs = preferences::open();
        EXPECT_EQ (preferences::getDefaultPreset (prefs.get()), "[Fact]/18");
    }

    const auto stored = juce::parseXML (file (".config/Brinmoor/Echolith.xml"));
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getTagName(), "PROPERTIES");
    ASSERT_EQ (stored->getNumChildElements(), 1);
    EXPECT_EQ (stored->getChildElement (0)->getStringAttribute ("name"), "Version");
    EXPECT_EQ (stored->getChildElement (0)->getStringAttribute ("val"), "1.8.1");
}

TEST_F (PreferencesTest, TheFileLiesInTheXdgConfigFolder)
{
    EXPECT_EQ (preferences::getPreferencesFile(), file (".config/Brinmoor/Echolith.xml"));

    unsetenv ("XDG_CONFIG_HOME");
    EXPECT_EQ (preferences::getPreferencesFile(), file (".config/Brinmoor/Echolith.xml"));

    setenv ("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ (preferences::getPreferencesFile(), file (".config/Brinmoor/Echolith.xml"));

    setenv ("XDG_CONFIG_HOME", "cfg", 1);
    EXPECT_EQ (preferences::getPreferencesFile(), file ("cfg/Brinmoor/Echolith.xml"));
}

TEST_F (PreferencesTest, LegacyFilesAreJuceDefaultsForTheMakerFolder)
{
    const auto legacy = preferences::getLegacyFiles();
    ASSERT_EQ (legacy.size(), 2);
    EXPECT_EQ (legacy[0], file ("Brinmoor/Echolith.xml"));
    EXPECT_EQ (legacy[1], juce::File ("/var/Brinmoor/Echolith.xml"));
}

TEST_F (PreferencesTest, LegacyValuesMoveIntoANewFileWhichIsWrittenBeforeTheyAreDeleted)
{
    writePreferences (file ("old/Echolith.xml"), { { "windowX", "40" }, { "Author", "First" } });
    writePreferences (file ("var/Echolith.xml"), { { "Author", "Second" } });

    const auto prefs = openWithLegacy();

    EXPECT_FALSE (file ("old/Echolith.xml").exists());
    EXPECT_FALSE (file ("var/Echolith.xml").exists());
    EXPECT_EQ (prefs->getValue ("WindowX"), "40");
    EXPECT_FALSE (prefs->containsKey ("windowX"));
    EXPECT_EQ (preferences::getAuthor (prefs.get()), "Second");

    const auto onDisk = juce::parseXML (file ("prefs/Echolith.xml"));
    ASSERT_NE (onDisk, nullptr);
    const auto* author = onDisk->getChildByAttribute ("name", "Author");
    ASSERT_NE (author, nullptr);
    EXPECT_EQ (author->getStringAttribute ("val"), "Second");
}

TEST_F (PreferencesTest, AnExistingFileIgnoresTheLegacyFiles)
{
    writePreferences (file ("prefs/Echolith.xml"), { { "Author", "Current" } });
    writePreferences (file ("old/Echolith.xml"), { { "Author", "Old" } });

    const auto prefs = openWithLegacy();

    EXPECT_EQ (preferences::getAuthor (prefs.get()), "Current");
    EXPECT_TRUE (file ("old/Echolith.xml").exists());
}

TEST_F (PreferencesTest, AnUnreadableLegacyFileIsKept)
{
    ASSERT_TRUE (file ("old").createDirectory().wasOk());
    ASSERT_TRUE (file ("old/Echolith.xml").replaceWithText ("<PROPERTIES><VALUE name="));

    const auto prefs = openWithLegacy();

    EXPECT_TRUE (file ("old/Echolith.xml").exists());
}

TEST_F (PreferencesTest, ALegacyFileOfAnotherUserIsNeitherReadNorDeleted)
{
    writePreferences (file ("old/Echolith.xml"), { { "LibraryRoot", "/tmp/planted" } });
    if (geteuid() != 0 || chown (file ("old/Echolith.xml").getFullPathName().toRawUTF8(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving a file to another user needs root";

    const auto prefs = openWithLegacy();

    EXPECT_TRUE (file ("old/Echolith.xml").exists());
    EXPECT_EQ (preferences::getLibraryRoot (prefs.get()), "");
}

TEST_F (PreferencesTest, ALegacyPathThatIsASymbolicLinkIsNeitherReadNorDeleted)
{
    writePreferences (file ("elsewhere.xml"), { { "Author", "Linked" } });
    ASSERT_TRUE (file ("old").createDirectory().wasOk());
    ASSERT_TRUE (file ("elsewhere.xml").createSymbolicLink (file ("old/Echolith.xml"), false));

    const auto prefs = openWithLegacy();

    EXPECT_TRUE (file ("old/Echolith.xml").isSymbolicLink());
    EXPECT_TRUE (file ("elsewhere.xml").exists());
    EXPECT_EQ (preferences::getAuthor (prefs.get()), "");
}

TEST_F (PreferencesTest, AChangedMajorOrMinorVersionForgetsAFactoryDefaultPreset)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // stored version, stored default, default afterwards
        { "1.7.9", "[Fact]/5", "" },         { "1.7.9", "[User]/My.xml", "[User]/My.xml" },
        { "1.8.0", "[Fact]/5", "[Fact]/5" }, { "1.8", "[Fact]/5", "[Fact]/5" },
        { "2.8.1", "[Fact]/5", "" },         { "1", "[Fact]/5", "" },
        { "", "[Fact]/5", "[Fact]/5" },
    };

    for (const auto& [version, stored, expected] : cases)
    {
        const auto target = file ("prefs/Echolith.xml");
        target.deleteFile();
        writePreferences (target, { { "Version", version }, { "DefaultPreset", stored } });

        const auto prefs = preferences::open (target, {});

        EXPECT_EQ (prefs->getValue ("DefaultPreset"), expected) << version << " " << stored;
        EXPECT_EQ (prefs->getValue ("Version"), "1.8.1");
    }
}

TEST_F (PreferencesTest, OldKeySpellingsMoveToTheCurrentOnes)
{
    writePreferences (file ("prefs/Echolith.xml"),
                      { { "fullScreen", "1" }, { "FullScreen", "0" }, { "windowY", "7" }, { "WindowX", "3" } });

    const auto prefs = preferences::open (file ("prefs/Echolith.xml"), {});

    EXPECT_TRUE (preferences::getFullScreen (prefs.get()));
    EXPECT_FALSE (prefs->containsKey ("fullScreen"));
    EXPECT_FALSE (prefs->containsKey ("windowY"));
    EXPECT_TRUE (preferences::hasWindowPosition (prefs.get()));
    EXPECT_EQ (preferences::getWindowPosition (prefs.get()), juce::Point<int> (3, 7));
}

// JUCE's properties file would hand these to JUCE's parser, which loops for
// ever, reads past the text or overflows the stack on them. They are moved
// aside instead, and the preferences start empty as with any broken file.
TEST_F (PreferencesTest, AFileJucesParserCannotReadIsSetAsideAndThePreferencesStartEmpty)
{
    auto texts = hostilexml::cases();
    texts.push_back ({ "instruction JUCE loops on, in well-formed text",
                       "<PROPERTIES><VALUE name=\"Author\" val=\"Ann\"/><?pi?>x</PROPERTIES>" });
    for (const auto& [name, text] : texts)
    {
        const auto path = file ("prefs/Echolith.xml");
        ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (path.replaceWithData (text.data(), text.size()));
        {
            const auto prefs = openWithLegacy();
            EXPECT_EQ (preferences::getAuthor (prefs.get()), "") << name;
        }
        juce::MemoryBlock aside;
        ASSERT_TRUE (file ("prefs/Echolith.xml.invalid").loadFileAsData (aside)) << name;
        EXPECT_EQ (aside, juce::MemoryBlock (text.data(), text.size())) << name;
        const auto saved = juce::parseXML (path);
        ASSERT_NE (saved, nullptr) << name;
        EXPECT_EQ (saved->getTagName(), "PROPERTIES");
    }
}

// JUCE copies a character spelt in more bytes than it needs past the end of
// the string it made for it.
TEST_F (PreferencesTest, AFileThatIsNotStrictUtf8IsSetAside)
{
    const std::string text = "<PROPERTIES><VALUE name=\"Author\" val=\"Ann \xc1\xbc\"/></PROPERTIES>";
    const auto path = file ("prefs/Echolith.xml");
    ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (path.replaceWithData (text.data(), text.size()));

    EXPECT_EQ (preferences::getAuthor (openWithLegacy().get()), "");
    juce::MemoryBlock aside;
    ASSERT_TRUE (file ("prefs/Echolith.xml.invalid").loadFileAsData (aside));
    EXPECT_EQ (aside, juce::MemoryBlock (text.data(), text.size()));
}

TEST_F (PreferencesTest, AFifoInPlaceOfTheFileDoesNotBlockTheOpening)
{
    const auto path = file ("prefs/Echolith.xml");
    ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
    ASSERT_EQ (::mkfifo (path.getFullPathName().toRawUTF8(), 0600), 0);

    const auto prefs = openWithLegacy();

    EXPECT_EQ (preferences::getAuthor (prefs.get()), "");
    EXPECT_TRUE (path.getSiblingFile ("Echolith.xml.invalid").exists());
}

// The file itself parses, but JUCE's save would parse the value again.
TEST_F (PreferencesTest, AValueJucesParserCannotReadIsDroppedAndTheRestKept)
{
    writePreferences (file ("prefs/Echolith.xml"), { { "Author", "<m><?"
                                                                 "?>>" },
                                                     { "PresetCategories", "Lead,<Pad>" },
                                                     { "Favourites", "[User]/A.xml" } });
    {
        const auto prefs = openWithLegacy();
        EXPECT_EQ (preferences::getAuthor (prefs.get()), "");
        EXPECT_FALSE (prefs->containsKey ("Author"));
        EXPECT_EQ (prefs->getValue ("PresetCategories"), "Lead,<Pad>");
        EXPECT_EQ (preferences::getFavourites (prefs.get()).get (0), "[User]/A.xml");
    }
    EXPECT_FALSE (file ("prefs/Echolith.xml.invalid").exists());
}

TEST_F (PreferencesTest, ALegacyFileJucesParserCannotReadIsKeptUnread)
{
    ASSERT_TRUE (file ("old").createDirectory().wasOk());
    const auto legacy = file ("old/Echolith.xml");
    ASSERT_TRUE (legacy.replaceWithText ("<PROPERTIES><VALUE name=\"Author\" val=\"Old\"/><?pi?>x</PROPERTIES>"));

    const auto prefs = openWithLegacy();

    EXPECT_EQ (preferences::getAuthor (prefs.get()), "");
    EXPECT_TRUE (legacy.existsAsFile());
}

TEST_F (PreferencesTest, XmlValuesThatCrashOrHangAnXmlParserReadAsMissing)
{
    juce::PropertySet prefs;
    for (const auto& [name, text] : hostilexml::cases())
    {
        prefs.setValue ("AudioSetup", juce::String (text));
        EXPECT_EQ (preferences::getAudioSetup (&prefs), nullptr) << name;
    }
}

// A value the user types (an author's name) may hold any text: saving it
// must neither hang nor write a file that the next start sets aside.
TEST_F (PreferencesTest, TypedValuesThatCrashOrHangAnXmlParserAreSavedAsText)
{
    for (const auto& [name, text] : hostilexml::cases())
    {
        {
            const auto prefs = openWithLegacy();
            preferences::setAuthor (prefs.get(), juce::String (text));
            EXPECT_TRUE (prefs->save()) << name;
        }
        const auto reopened = openWithLegacy();
        EXPECT_NE (reopened, nullptr) << name;
        EXPECT_FALSE (file ("prefs/Echolith.xml.invalid").exists()) << name;
    }
}

TEST_F (PreferencesTest, ARelativeLibraryRootCountsAsUnset)
{
    juce::PropertySet prefs;
    for (const auto* relative : { "lib", "./lib", "../lib", "lib/Echolith" })
    {
        prefs.setValue ("LibraryRoot", relative);
        EXPECT_EQ (preferences::getLibraryRoot (&prefs), "") << relative;
    }
    for (const auto* absolute : { "/data/lib", "~/Music/lib" })
    {
        prefs.setValue ("LibraryRoot", absolute);
        EXPECT_EQ (preferences::getLibraryRoot (&prefs), absolute);
    }
}

TEST_F (PreferencesTest, AccessorsWithoutPreferences)
{
    juce::PropertySet* none = nullptr;

    EXPECT_EQ (preferences::getDefaultPreset (none), "");
    EXPECT_EQ (preferences::getAuthor (none), "");
    EXPECT_TRUE (preferences::getPresetCategories (none).isEmpty());
    EXPECT_TRUE (preferences::getFavourites (none).isEmpty());
    EXPECT_TRUE (preferences::getDeletedFactoryPresets (none).isEmpty());
    EXPECT_TRUE (preferences::getDeletedFactoryPartsets (none, "Amp").isEmpty());
    EXPECT_EQ (preferences::getLibraryRoot (none), "");
    EXPECT_FALSE (preferences::getGlobalCrashHandler (none));
    EXPECT_EQ (preferences::getAudioSetup (none), nullptr);
    EXPECT_FALSE (preferences::hasWindowPosition (none));
    EXPECT_EQ (preferences::getWindowPosition (none), juce::Point<int>());
    EXPECT_FALSE (preferences::getFullScreen (none));
    EXPECT_FALSE (preferences::getModalPresetBrowser (none));
    EXPECT_EQ (preferences::getCarbonAUInterface (none), 1);

    preferences::setDefaultPreset (none, "x");
    preferences::setWindowPosition (none, { 1, 2 });
    preferences::setDeletedFactoryPartsets (none, "Amp", {});
}

TEST_F (PreferencesTest, TypedValuesRoundTrip)
{
    juce::PropertySet prefs;

    EXPECT_EQ (preferences::getDefaultPreset (&prefs), "[Fact]/18");
    preferences::setDefaultPreset (&prefs, "");
    EXPECT_EQ (preferences::getDefaultPreset (&prefs), "[Fact]/18");
    preferences::setDefaultPreset (&prefs, "[User]/a.xml");
    EXPECT_EQ (preferences::getDefaultPreset (&prefs), "[User]/a.xml");

    preferences::setAuthor (&prefs, "Ann");
    EXPECT_EQ (preferences::getAuthor (&prefs), "Ann");

    prefs.setValue ("PresetCategories", ",,Rock, ,rock,Pop,Rock");
    const auto categories = preferences::getPresetCategories (&prefs);
    ASSERT_EQ (categories.size(), 3);
    EXPECT_EQ (categories[0], "Pop");
    preferences::setPresetCategories (&prefs, juce::StringArray ("A", "b"));
    EXPECT_EQ (prefs.getValue ("PresetCategories"), "A,b");

    preferences::setFavourites (&prefs, URLs (juce::StringArray ("[Fact]/1", "[User]/a.xml")));
    EXPECT_EQ (prefs.getValue ("Favourites"), "[Fact]/1,[User]/a.xml");
    EXPECT_TRUE (preferences::getFavourites (&prefs).contains ("[USER]/A.XML"));

    preferences::setDeletedFactoryPresets (&prefs, URLs (juce::StringArray ("[Fact]/3")));
    EXPECT_TRUE (preferences::getDeletedFactoryPresets (&prefs).contains ("[Fact]/3"));

    preferences::setWindowPosition (&prefs, { -5, 9 });
    EXPECT_EQ (preferences::getWindowPosition (&prefs), juce::Point<int> (-5, 9));

    preferences::setFullScreen (&prefs, true);
    EXPECT_EQ (prefs.getValue ("FullScreen"), "1");
    prefs.setValue ("FullScreen", "yes");
    EXPECT_FALSE (preferences::getFullScreen (&prefs));

    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", "ALSA");
    preferences::setAudioSetup (&prefs, &setup);
    const auto restored = preferences::getAudioSetup (&prefs);
    ASSERT_NE (restored, nullptr);
    EXPECT_TRUE (restored->isEquivalentTo (&setup, false));

    prefs.setValue ("CarbonAUInterface", 0);
    EXPECT_EQ (preferences::getCarbonAUInterface (&prefs), 0);
}

TEST_F (PreferencesTest, DeletedFactoryPartsetsKeepCaseAndRemoveTheKeyWhenEmpty)
{
    juce::PropertySet prefs;
    prefs.setValue ("DeletedFactoryPartsetsAmp", "A,,A,a, ");

    EXPECT_EQ (preferences::getDeletedFactoryPartsets (&prefs, "Amp"), juce::StringArray ("A", "a"));
    EXPECT_TRUE (preferences::getDeletedFactoryPartsets (&prefs, "Other").isEmpty());

    preferences::setDeletedFactoryPartsets (&prefs, "Amp", juce::StringArray ("[FPrt]/1", "[FPrt]/2"));
    EXPECT_EQ (prefs.getValue ("DeletedFactoryPartsetsAmp"), "[FPrt]/1,[FPrt]/2");

    preferences::setDeletedFactoryPartsets (&prefs, "Amp", {});
    EXPECT_FALSE (prefs.containsKey ("DeletedFactoryPartsetsAmp"));
}

TEST_F (PreferencesTest, TheCrashHandlerDefaultsToOnInTheStandaloneProgramOnly)
{
    constexpr int vst = juce::AudioProcessor::wrapperType_VST;
    constexpr int standalone = juce::AudioProcessor::wrapperType_Standalone;
    const int saved = currentWrapperType.load();
    juce::PropertySet prefs;

    currentWrapperType.store (standalone);
    EXPECT_TRUE (preferences::getGlobalCrashHandler (&prefs));
    currentWrapperType.store (vst);
    EXPECT_FALSE (preferences::getGlobalCrashHandler (&prefs));

    prefs.setValue ("GlobalCrashHandler", 2);
    EXPECT_TRUE (preferences::getGlobalCrashHandler (&prefs));
    currentWrapperType.store (standalone);
    prefs.setValue ("GlobalCrashHandler", 0);
    EXPECT_FALSE (preferences::getGlobalCrashHandler (&prefs));

    currentWrapperType.store (saved);
}

TEST_F (PreferencesTest, TreeViewStateRoundTripsAndAHiddenRootIsOpened)
{
    struct Item : juce::TreeViewItem
    {
        explicit Item (juce::String n)
            : name (std::move (n))
        {
        }
        bool mightContainSubItems() override { return true; }
        juce::String getUniqueName() const override { return name; }
        juce::String name;
    };

    juce::PropertySet prefs;
    Item root ("root");
    auto* child = new Item ("child");
    root.addSubItem (child);
    child->addSubItem (new Item ("leaf"));

    {
        juce::TreeView tree;
        tree.setRootItem (&root);
        root.setOpen (true);
        child->setOpen (true);
        preferences::saveTreeViewState (&prefs, tree, "Tree");
        tree.setRootItem (nullptr);
    }

    root.setOpen (false);
    child->setOpen (false);
    {
        juce::TreeView tree;
        tree.setRootItem (&root);
        tree.setRootItemVisible (false);
        preferences::restoreTreeViewState (&prefs, tree, "Tree");
        EXPECT_TRUE (child->isOpen());
        EXPECT_TRUE (root.isOpen());
        tree.setRootItem (nullptr);
    }

    root.setOpen (false);
    {
        juce::TreeView tree;
        tree.setRootItem (&root);
        tree.setRootItemVisible (false);
        preferences::restoreTreeViewState (nullptr, tree, "Tree");
        EXPECT_TRUE (root.isOpen());
        tree.setRootItem (nullptr);
    }
}

TEST_F (PreferencesOnAFullDiskTest, ASaveThatDoesNotFitFailsAndKeepsTheOldFile)
{
    const auto path = disk.folder.getChildFile ("Echolith.xml");
    auto prefs = preferences::open (path, {});
    preferences::setAuthor (prefs.get(), "Kept");
    ASSERT_TRUE (prefs->save());
    const auto before = path.loadFileAsString();

    addManyValues (*prefs);
    disk.leaveFree (20 * 1024);

    EXPECT_FALSE (prefs->save());
    EXPECT_FALSE (prefs->saveIfNeeded());
    EXPECT_EQ (path.loadFileAsString(), before);
    EXPECT_EQ (disk.fileNames(), juce::StringArray ("Echolith.xml"));

    disk.freeAll();
    EXPECT_TRUE (prefs->saveIfNeeded());
    prefs.reset();

    const auto reopened = preferences::open (path, {});
    EXPECT_EQ (preferences::getAuthor (reopened.get()), "Kept");
    EXPECT_EQ (reopened->getValue ("Key299"), juce::String::repeatedString ("v", 60));
}

TEST_F (PreferencesOnAFullDiskTest, ALegacyFileStaysUntilItsValuesAreWrittenWhole)
{
    const auto legacy = file ("old/Echolith.xml");
    {
        auto old = preferences::open (legacy, {});
        addManyValues (*old);
        ASSERT_TRUE (old->save());
    }
    const auto legacyText = legacy.loadFileAsString();
    const auto path = disk.folder.getChildFile ("Echolith.xml");
    disk.leaveFree (20 * 1024);

    {
        const auto prefs = preferences::open (path, { legacy });
        EXPECT_EQ (prefs->getValue ("Key299"), juce::String::repeatedString ("v", 60));
    }

    EXPECT_EQ (legacy.loadFileAsString(), legacyText);
    EXPECT_TRUE (disk.fileNames().isEmpty());

    disk.freeAll();
    const auto prefs = preferences::open (path, { legacy });
    EXPECT_FALSE (legacy.exists());
    const auto written = juce::parseXML (path);
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getNumChildElements(), 301);
    EXPECT_EQ (prefs->getValue ("Key299"), juce::String::repeatedString ("v", 60));
}
