/*
 * Runs the preferences store against real files under a temporary home: opening, moving values
 * over from legacy files, setting bad files aside, saving and reading back through the typed
 * accessors. Most tests write a file by hand, open it, and check both what the accessors give and
 * what then lies on disk. A store may also write when it is closed, so many tests close it in an
 * inner scope before they look at the file. The accessor tests need no file and work on a plain
 * property set. The full disk tests add a small mounted disk and are skipped where it cannot be
 * mounted.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "ManyEntries.h"
#include "SmallDisk.h"

#include "framework/core/processor/CurrentWrapperType.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/core/platform/PreferencesFormat.h"
#include "framework/presets/XmlReader.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/framework/presets/HostileXml.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Values = std::vector<std::pair<const char*, const char*>>;

// Builds the file with JUCE's XML classes and not with the store, so that a fault in the store's
// writer cannot hide one in its reader. Each pair becomes an element of its own in the order
// given, so keys that differ only in case can stand side by side. An ASSERT here leaves this
// function only: the calling test is marked as failed but runs on.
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

    // The order of the legacy files matters: for a key that both hold, the later one, under var,
    // wins. Tests that are only about the main file use this too, since legacy files that do not
    // exist add nothing.
    std::unique_ptr<PreferencesStore> openWithLegacy()
    {
        return preferences::open (file ("prefs/Echolith.xml"),
                                  { file ("old/Echolith.xml"), file ("var/Echolith.xml") });
    }

    // Members are destroyed in reverse order, so JUCE stays initialised until the temporary home
    // is gone. Stores are local to the tests and are closed before either.
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
};

// Enough small values that JUCE's buffered writer sends the last part of
// the file in one final flush, which a full disk cuts short.
void addManyValues (juce::PropertySet& preferences)
{
    // Without any whitespace the 300 elements take about 26,600 bytes: 83 for the markup and the
    // value, and 4 to 6 for the key. That is more than the 20,480 bytes which the full disk tests
    // leave free, so fewer or shorter values could let those saves succeed.
    for (int i = 0; i < 300; ++i)
        preferences.setValue ("Key" + juce::String (i), juce::String::repeatedString ("v", 60));
}

class PreferencesOnAFullDiskTest : public PreferencesTest
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the tests below may use the disk
        // without asking again.
        if (! disk.mounted())
            GTEST_SKIP() << "mounting a small tmpfs needs root";
    }

    // Being a member of the derived class, the disk is made after the home folder it is given and
    // destroyed before it.
    SmallDisk disk { home.folder };
};
}

TEST_F (PreferencesTest, AFirstStartWritesOnlyTheVersion)
{
    {
        // The default preset comes from the getter and is not stored, which is why the file below
        // holds the version alone. The scope closes the store before the file is read.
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

// An XDG_CONFIG_HOME that is unset or empty falls back to .config in the home folder. A relative
// one is taken from the home folder and not from the working directory: "cfg" gives
// cfg/Brinmoor/Echolith.xml under the home.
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

// The order is part of what is checked: values of a later legacy file replace those of an earlier
// one, so the file under /var has the last word on a key that both hold.
TEST_F (PreferencesTest, LegacyFilesAreJuceDefaultsForTheMakerFolder)
{
    const auto legacy = preferences::getLegacyFiles();
    ASSERT_EQ (legacy.size(), 2);
    EXPECT_EQ (legacy[0], file ("Brinmoor/Echolith.xml"));
    EXPECT_EQ (legacy[1], juce::File ("/var/Brinmoor/Echolith.xml"));
}

// The new file is parsed while the store is still open, so the values in it were written by the
// opening itself and not by a save on closing. Were that left to the closing, a crash in between
// would lose them, as the legacy files are already gone. The old key windowX arrives under its
// current spelling.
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

// Once the main file exists, a legacy file is neither merged nor deleted, even where it holds the
// same key.
TEST_F (PreferencesTest, AnExistingFileIgnoresTheLegacyFiles)
{
    writePreferences (file ("prefs/Echolith.xml"), { { "Author", "Current" } });
    writePreferences (file ("old/Echolith.xml"), { { "Author", "Old" } });

    const auto prefs = openWithLegacy();

    EXPECT_EQ (preferences::getAuthor (prefs.get()), "Current");
    EXPECT_TRUE (file ("old/Echolith.xml").exists());
}

// The text breaks off inside a tag. Deleting such a file would destroy values that nothing has
// taken over yet.
TEST_F (PreferencesTest, AnUnreadableLegacyFileIsKept)
{
    ASSERT_TRUE (file ("old").createDirectory().wasOk());
    ASSERT_TRUE (file ("old/Echolith.xml").replaceWithText ("<PROPERTIES><VALUE name="));

    const auto prefs = openWithLegacy();

    EXPECT_TRUE (file ("old/Echolith.xml").exists());
}

TEST_F (PreferencesTest, ALegacyFileOfAnotherUserIsNeitherReadNorDeleted)
{
    // The path has to be absolute: the getter gives an empty string for a relative one, and the
    // check below would then pass even if the file had been read.
    writePreferences (file ("old/Echolith.xml"), { { "LibraryRoot", "/tmp/planted" } });
    // The chown is tried only as root, and its result counts too, since root can be refused it,
    // for example inside a container.
    if (geteuid() != 0 || chown (file ("old/Echolith.xml").getFullPathName().toRawUTF8(), 65534, 65534) != 0)
        GTEST_SKIP() << "giving a file to another user needs root";

    const auto prefs = openWithLegacy();

    EXPECT_TRUE (file ("old/Echolith.xml").exists());
    EXPECT_EQ (preferences::getLibraryRoot (prefs.get()), "");
}

// Both ends must survive: the link itself, and the file it points to. That file is valid and names
// an author, so the empty author shows that the link was not followed.
TEST_F (PreferencesTest, ALegacyPathThatIsASymbolicLinkIsNeitherReadNorDeleted)
{
    writePreferences (file ("elsewhere.xml"), { { "Author", "Linked" } });
    ASSERT_TRUE (file ("old").createDirectory().wasOk());
    // In JUCE the file this is called on is the target and the argument is the link to make; false
    // means that nothing already there is replaced.
    ASSERT_TRUE (file ("elsewhere.xml").createSymbolicLink (file ("old/Echolith.xml"), false));

    const auto prefs = openWithLegacy();

    EXPECT_TRUE (file ("old/Echolith.xml").isSymbolicLink());
    EXPECT_TRUE (file ("elsewhere.xml").exists());
    EXPECT_EQ (preferences::getAuthor (prefs.get()), "");
}

// Only the first two parts of the version count against the running 1.8.1. So 1.7.9 and 2.8.1 drop
// "[Fact]/5", while 1.8.0 and 1.8 keep it. A lone "1" has no minor part and counts as changed, but
// an empty version does not. A user's preset stays whatever the version, as it is named by its
// file and not by a number.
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

        // Read straight from the store, because getDefaultPreset turns an empty value into
        // "[Fact]/18" and would hide that the stored one was dropped.
        EXPECT_EQ (prefs->getValue ("DefaultPreset"), expected) << version << " " << stored;
        EXPECT_EQ (prefs->getValue ("Version"), "1.8.1");
    }
}

// Where both spellings are present the old one wins: fullScreen is 1 and FullScreen is 0, and the
// result is on. A key present only in the old spelling moves, and one already in the current
// spelling stays, so the position is 3, 7. The old keys must be gone, or they would override the
// current ones again at the next start.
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

// Files JUCE's own parser loops on, reads past or overflows its stack with,
// and others that are no preferences document: they are moved aside for the
// user to recover, and the preferences start empty.
TEST_F (PreferencesTest, AFileThatDoesNotReadIsSetAsideAndThePreferencesStartEmpty)
{
    auto texts = hostilexml::cases();
    texts.push_back ({ "malformed, with mixed content", "<PROPERTIES><VALUE name=\"Author\">x<b><c/>" });
    // The literal is split so that two question marks and a closing bracket do not stand together
    // in the source: older C++ standards read those three characters as a trigraph.
    texts.push_back ({ "mark, then an instruction inside the element", "\xef\xbb\xbf<PROPERTIES><?"
                                                                       "?>>" });
    texts.push_back ({ "mark, then 30,000 nested elements", "\xef\xbb\xbf" + hostilexml::nested (30000) });
    for (const auto& [name, text] : texts)
    {
        const auto path = file ("prefs/Echolith.xml");
        ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (path.replaceWithData (text.data(), text.size()));
        {
            // Closing the store at the end of this scope writes a new file at the old path, which
            // is parsed further down. The bad bytes must by then lie under the other name, and are
            // compared whole, since the user is to recover them from there.
            const auto prefs = openWithLegacy();
            EXPECT_EQ (preferences::getAuthor (prefs.get()), "") << name;
        }
        juce::MemoryBlock aside;
        ASSERT_TRUE (file ("prefs/Echolith.xml.invalid").loadFileAsData (aside)) << name;
        EXPECT_EQ (aside, juce::MemoryBlock (text.data(), text.size())) << name;
        const auto saved = xmlreader::parse (path.loadFileAsString());
        ASSERT_NE (saved, nullptr) << name;
        EXPECT_EQ (saved->getTagName(), "PROPERTIES");
        // The next case's file takes the first name again.
        ASSERT_TRUE (file ("prefs/Echolith.xml.invalid").deleteFile()) << name;
    }
}

// JUCE copies a character spelt in more bytes than it needs past the end of
// the string it made for it.
TEST_F (PreferencesTest, AFileThatIsNotStrictUtf8IsSetAside)
{
    // The byte 0xc1 could only begin a two-byte form of a character that fits in one, so strict
    // UTF-8 does not allow it. The rest is well-formed, which leaves the encoding as the only
    // ground for refusing the file.
    const std::string text = "<PROPERTIES><VALUE name=\"Author\" val=\"Ann \xc1\xbc\"/></PROPERTIES>";
    const auto path = file ("prefs/Echolith.xml");
    ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (path.replaceWithData (text.data(), text.size()));

    // The store is a temporary here and is closed at the end of this statement, before the file
    // set aside is read.
    EXPECT_EQ (preferences::getAuthor (openWithLegacy().get()), "");
    juce::MemoryBlock aside;
    ASSERT_TRUE (file ("prefs/Echolith.xml.invalid").loadFileAsData (aside));
    EXPECT_EQ (aside, juce::MemoryBlock (text.data(), text.size()));
}

// Opening a FIFO to read normally waits for a writer, and here there is none, so a plain open
// would hang the test instead of failing it. For the same reason the FIFO set aside is only
// checked for existence and not read.
TEST_F (PreferencesTest, AFifoInPlaceOfTheFileDoesNotBlockTheOpening)
{
    const auto path = file ("prefs/Echolith.xml");
    ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
    ASSERT_EQ (::mkfifo (path.getFullPathName().toRawUTF8(), 0600), 0);

    const auto prefs = openWithLegacy();

    EXPECT_EQ (preferences::getAuthor (prefs.get()), "");
    EXPECT_TRUE (path.getSiblingFile ("Echolith.xml.invalid").exists());
}

// A second bad file once replaced the first one set aside, and what that
// held was gone. Each goes to a name of its own, the log says which, and
// the preferences start empty every time.
TEST_F (PreferencesTest, EveryFileThatDoesNotReadIsSetAsideUnderANameOfItsOwn)
{
    struct Bad
    {
        const char* name;
        std::string text;
        // Applied after the file is written; 0 makes a file whose content is good but which its
        // owner cannot read.
        mode_t mode;
    };
    // The second case holds one entry more than the limit, the smallest count that must be
    // refused.
    std::vector<Bad> bad {
        { "not XML", "Author=Ann", 0600 },
        { "more entries than the program writes", preferencesWithEntries (preferences::maxEntries + 1), 0600 },
        { "not XML either", "Author=Bob", 0600 },
    };
    // Root reads a file whatever its mode.
    if (geteuid() != 0)
        bad.push_back ({ "unreadable", preferencesWithEntries (1), 0 });

    const auto path = file ("prefs/Echolith.xml");
    ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
    juce::StringArray logged;
    for (const auto& [name, text, mode] : bad)
    {
        ASSERT_TRUE (path.replaceWithData (text.data(), text.size())) << name;
        ASSERT_EQ (::chmod (path.getFullPathName().toRawUTF8(), mode), 0) << name;
        // Each store is closed at the end of its round and may leave a good file at the path,
        // which the next round overwrites with its bad one.
        const auto prefs = preferences::open (path, {}, [&] (const juce::String& line) { logged.add (line); });
        EXPECT_EQ (preferences::getAuthor (prefs.get()), "") << name;
    }

    // One line for each bad file, in the order of the rounds, lets the loop below match line, file
    // and case by index.
    ASSERT_EQ (logged.size(), static_cast<int> (bad.size())) << logged.joinIntoString ("\n");
    for (std::size_t i = 0; i < bad.size(); ++i)
    {
        // The first file gets the bare name and the count starts at 2: index 0 gives
        // Echolith.xml.invalid, index 1 gives Echolith.xml.invalid-2 and index 2 gives
        // Echolith.xml.invalid-3.
        const auto aside = file ("prefs/Echolith.xml.invalid" + (i == 0 ? juce::String() : "-" + juce::String (i + 1)));
        // A file keeps its mode when it is renamed, so the unreadable one must be opened up before
        // its bytes can be compared.
        ASSERT_EQ (::chmod (aside.getFullPathName().toRawUTF8(), 0600), 0) << bad[i].name;
        juce::MemoryBlock bytes;
        ASSERT_TRUE (aside.loadFileAsData (bytes)) << bad[i].name;
        EXPECT_EQ (bytes, juce::MemoryBlock (bad[i].text.data(), bad[i].text.size())) << bad[i].name;
        EXPECT_EQ (logged[static_cast<int> (i)],
                   "Preferences file could not be read, set aside as " + aside.getFullPathName());
    }
}

// JUCE's reader crashes on a value held as mixed content, and the check
// that stood before it set aside the whole file for one value nested too
// deep. A value is read as the text it holds, or dropped alone.
TEST_F (PreferencesTest, AValueHeldAsMarkupIsReadAsTextOrDroppedAlone)
{
    // Three values show how far the damage reaches: one of mixed content that can be kept, one
    // nested 30,000 deep that is dropped, and a plain one after it that must still be read.
    const auto path = file ("prefs/Echolith.xml");
    ASSERT_TRUE (path.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (path.replaceWithText ("<PROPERTIES><VALUE name=\"Author\"><a>x<b><c/></b></a></VALUE>"
                                       "<VALUE name=\"Tree\">"
                                       + juce::String (hostilexml::nested (30000))
                                       + "</VALUE><VALUE name=\"Favourites\" val=\"[User]/A.xml\"/></PROPERTIES>"));
    {
        const auto prefs = openWithLegacy();
        // The author comes back as the markup in text form, so it is parsed again here. The first
        // child of its outer element is the text node "x".
        const auto author = xmlreader::parse (preferences::getAuthor (prefs.get()));
        ASSERT_NE (author, nullptr);
        EXPECT_EQ (author->getFirstChildElement()->getText(), "x");
        EXPECT_FALSE (prefs->containsKey ("Tree"));
        EXPECT_EQ (preferences::getFavourites (prefs.get()).get (0), "[User]/A.xml");
    }
    EXPECT_FALSE (file ("prefs/Echolith.xml.invalid").exists());
}

// A value that the store agrees to write must also be one it reads at the next start. Otherwise a
// single deep value would vanish, or take the author saved beside it along. Here 255 levels must
// come back as exactly the same text.
TEST_F (PreferencesTest, AValueNestedDeepSurvivesTheNextStartWithEverythingElse)
{
    const auto deep = juce::String (hostilexml::nested (255));
    {
        const auto prefs = openWithLegacy();
        prefs->setValue ("Tree", deep);
        preferences::setAuthor (prefs.get(), "Ann");
        ASSERT_TRUE (prefs->save());
    }

    const auto prefs = openWithLegacy();
    EXPECT_EQ (prefs->getValue ("Tree"), deep);
    EXPECT_EQ (preferences::getAuthor (prefs.get()), "Ann");
    EXPECT_FALSE (file ("prefs/Echolith.xml.invalid").exists());
}

// Earlier versions read the file with JUCE's properties file: what is
// written here reads there as the same values, and what JUCE wrote, with
// an XML value as an element, reads here.
TEST_F (PreferencesTest, TheFileStaysInTheFormJucesPropertiesFileReadsAndWrites)
{
    juce::PropertiesFile::Options options;
    // A negative delay turns off JUCE's timed saving, so the file is written only by save() or
    // when the object is deleted.
    options.millisecondsBeforeSaving = -1;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    const auto path = file ("prefs/Echolith.xml");
    const juce::String mappings = "<MIDI-MAPPINGS Mode=\"Per-channel\"><MAPPING Id=\"Mix\" Cc=\"7\"/></MIDI-MAPPINGS>";
    {
        juce::PropertiesFile juces (path, options);
        juces.setValue ("Mappings", mappings);
        juces.setValue ("windowX", 40);
        ASSERT_TRUE (juces.save());
    }
    // Makes sure that JUCE really wrote the mappings as a nested element; without that, the
    // reading below would not test this form. They were set first and so are the first child.
    ASSERT_NE (xmlreader::parse (path.loadFileAsString())->getChildElement (0)->getChildByName ("MIDI-MAPPINGS"),
               nullptr);
    {
        const auto prefs = openWithLegacy();
        const auto read = xmlreader::parse (prefs->getValue ("Mappings"));
        ASSERT_NE (read, nullptr);
        // Compared as XML and not as text, since turning an element back into a string may change
        // its spacing.
        EXPECT_TRUE (read->isEquivalentTo (xmlreader::parse (mappings).get(), false));
        EXPECT_EQ (preferences::getWindowPosition (prefs.get()).x, 40);
        // The ampersand and the brackets must be escaped by one writer and undone by the other
        // reader. This value and the renamed WindowX reach the disk when the scope closes the
        // store.
        preferences::setAuthor (prefs.get(), "Ann & <Bob>");
    }

    const juce::PropertiesFile juces (path, options);
    EXPECT_EQ (juces.getValue ("Author"), "Ann & <Bob>");
    EXPECT_EQ (juces.getValue ("WindowX"), "40");
    EXPECT_EQ (juces.getValue ("Version"), "1.8.1");
    EXPECT_TRUE (
        xmlreader::parse (juces.getValue ("Mappings"))->isEquivalentTo (xmlreader::parse (mappings).get(), false));
}

// The author stands before the point where the document goes bad, so an empty author shows that
// nothing is taken from the part that could be read. Unlike a bad main file, a bad legacy file
// stays where it is.
TEST_F (PreferencesTest, ALegacyFileThatDoesNotReadIsKeptUnread)
{
    ASSERT_TRUE (file ("old").createDirectory().wasOk());
    const auto legacy = file ("old/Echolith.xml");
    const std::string text = "\xef\xbb\xbf<PROPERTIES><VALUE name=\"Author\" val=\"Old\"/><?"
                             "?>>";
    ASSERT_TRUE (legacy.replaceWithData (text.data(), text.size()));

    const auto prefs = openWithLegacy();

    EXPECT_EQ (preferences::getAuthor (prefs.get()), "");
    EXPECT_TRUE (legacy.existsAsFile());
}

// The check on the whole file does not cover a value held as text: its markup is parsed only when
// the accessor is called, which has to refuse these texts itself and return null.
TEST_F (PreferencesTest, XmlValuesThatCrashOrHangAnXmlParserReadAsMissing)
{
    juce::PropertySet prefs;
    for (const auto& [name, text] : hostilexml::cases())
    {
        prefs.setValue ("AudioSetup", juce::String (text));
        EXPECT_EQ (preferences::getAudioSetup (&prefs), nullptr) << name;
    }
}

// A value the user types (an author's name) may hold any text, markup
// included: it is stored as that text, never as markup, and the next start
// reads it back as it was.
TEST_F (PreferencesTest, TypedValuesAreSavedAsTextAndReadBackAsTyped)
{
    auto texts = hostilexml::cases();
    // Saved as markup, this one would come back as mixed content and not as the typed characters.
    texts.push_back ({ "an element inside text", "<a>x<b><c/></b></a>" });
    for (const auto& [name, text] : texts)
    {
        {
            const auto prefs = openWithLegacy();
            preferences::setAuthor (prefs.get(), juce::String (text));
            EXPECT_TRUE (prefs->save()) << name;
        }
        // The first store is closed by now, so the value can only come from the file.
        const auto reopened = openWithLegacy();
        EXPECT_EQ (preferences::getAuthor (reopened.get()), juce::String (text)) << name;
        EXPECT_FALSE (file ("prefs/Echolith.xml.invalid").exists()) << name;
    }
}

// A relative path would mean another folder for each working directory the program is started in.
// A path that begins with a tilde counts as absolute and is returned as it was stored, not
// expanded.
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

// Without a store the getters give plain fallbacks, which are not the same as those for an empty
// store: the default preset is "" here but "[Fact]/18" there. The setters at the end have nothing
// to check; they pass by returning.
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
    // An empty default preset counts as unset, so the getter falls back to the same value as
    // before.
    preferences::setDefaultPreset (&prefs, "");
    EXPECT_EQ (preferences::getDefaultPreset (&prefs), "[Fact]/18");
    preferences::setDefaultPreset (&prefs, "[User]/a.xml");
    EXPECT_EQ (preferences::getDefaultPreset (&prefs), "[User]/a.xml");

    preferences::setAuthor (&prefs, "Ann");
    EXPECT_EQ (preferences::getAuthor (&prefs), "Ann");

    // Of the seven entries the two empty ones, the blank one and the second "Rock" go. "Rock" and
    // "rock" both stay, as case counts here, and sorting puts "Pop" first.
    prefs.setValue ("PresetCategories", ",,Rock, ,rock,Pop,Rock");
    const auto categories = preferences::getPresetCategories (&prefs);
    ASSERT_EQ (categories.size(), 3);
    EXPECT_EQ (categories[0], "Pop");
    preferences::setPresetCategories (&prefs, juce::StringArray ("A", "b"));
    EXPECT_EQ (prefs.getValue ("PresetCategories"), "A,b");

    preferences::setFavourites (&prefs, URLs (juce::StringArray ("[Fact]/1", "[User]/a.xml")));
    EXPECT_EQ (prefs.getValue ("Favourites"), "[Fact]/1,[User]/a.xml");
    // Unlike the categories, the URLs are compared without regard to case.
    EXPECT_TRUE (preferences::getFavourites (&prefs).contains ("[USER]/A.XML"));

    preferences::setDeletedFactoryPresets (&prefs, URLs (juce::StringArray ("[Fact]/3")));
    EXPECT_TRUE (preferences::getDeletedFactoryPresets (&prefs).contains ("[Fact]/3"));

    // A negative coordinate is a real position, such as on a screen to the left of the main one,
    // and must not be taken for a missing value.
    preferences::setWindowPosition (&prefs, { -5, 9 });
    EXPECT_EQ (preferences::getWindowPosition (&prefs), juce::Point<int> (-5, 9));

    preferences::setFullScreen (&prefs, true);
    EXPECT_EQ (prefs.getValue ("FullScreen"), "1");
    // The flag is stored as a number, so a word such as "yes" reads as off.
    prefs.setValue ("FullScreen", "yes");
    EXPECT_FALSE (preferences::getFullScreen (&prefs));

    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", "ALSA");
    preferences::setAudioSetup (&prefs, &setup);
    const auto restored = preferences::getAudioSetup (&prefs);
    ASSERT_NE (restored, nullptr);
    EXPECT_TRUE (restored->isEquivalentTo (&setup, false));

    // Zero differs from the fallback of 1, which shows that the stored value is used.
    prefs.setValue ("CarbonAUInterface", 0);
    EXPECT_EQ (preferences::getCarbonAUInterface (&prefs), 0);
}

// The name of the part is appended to the key, so "Amp" and "Other" have separate lists. From
// "A,,A,a, " the empty and blank entries and the repeated "A" go, while "a" stays. Setting an
// empty list removes the key instead of storing an empty value.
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
    // The wrapper type is shared by the whole process, so it is put back at the end for the tests
    // that follow. The checks in between are EXPECTs, which do not leave the test early and skip
    // that.
    const int saved = currentWrapperType.load();
    juce::PropertySet prefs;

    currentWrapperType.store (standalone);
    EXPECT_TRUE (preferences::getGlobalCrashHandler (&prefs));
    currentWrapperType.store (vst);
    EXPECT_FALSE (preferences::getGlobalCrashHandler (&prefs));

    // A stored value overrides the default of either wrapper: any number but 0 turns the handler
    // on in the plug-in, and 0 turns it off in the standalone program.
    prefs.setValue ("GlobalCrashHandler", 2);
    EXPECT_TRUE (preferences::getGlobalCrashHandler (&prefs));
    currentWrapperType.store (standalone);
    prefs.setValue ("GlobalCrashHandler", 0);
    EXPECT_FALSE (preferences::getGlobalCrashHandler (&prefs));

    currentWrapperType.store (saved);
}

TEST_F (PreferencesTest, TreeViewStateRoundTripsAndAHiddenRootIsOpened)
{
    // JUCE finds the items of a saved state again by their unique names, so siblings must not
    // share one.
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
    // The parent takes ownership of each added item and deletes it. The root lives on the stack,
    // and the tree views do not own it.
    auto* child = new Item ("child");
    root.addSubItem (child);
    child->addSubItem (new Item ("leaf"));

    {
        juce::TreeView tree;
        tree.setRootItem (&root);
        root.setOpen (true);
        child->setOpen (true);
        preferences::saveTreeViewState (&prefs, tree, "Tree");
        // Detached so that the root can be handed to the next tree view.
        tree.setRootItem (nullptr);
    }

    // With both closed again, the open child below can only come from the saved state.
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

    // With no preferences there is no state to restore, yet a hidden root must still end up open:
    // it has no button to open it with, and while it is closed none of its items show.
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
    // Room for part of the new file but not for all of it, so the save fails in the middle of
    // writing and not at its start.
    disk.leaveFree (20 * 1024);

    EXPECT_FALSE (prefs->save());
    // A failed save must leave the changes marked as unsaved. Were the mark cleared, this would
    // have nothing to do and report success, and the retry after the disk is freed would write
    // nothing.
    EXPECT_FALSE (prefs->saveIfNeeded());
    EXPECT_EQ (path.loadFileAsString(), before);
    // Nothing half-written may stay beside the old file.
    EXPECT_EQ (disk.fileNames(), juce::StringArray ("Echolith.xml"));

    disk.freeAll();
    EXPECT_TRUE (prefs->saveIfNeeded());
    prefs.reset();

    const auto reopened = preferences::open (path, {});
    EXPECT_EQ (preferences::getAuthor (reopened.get()), "Kept");
    // The last key added is the first one that a file cut short would lose.
    EXPECT_EQ (reopened->getValue ("Key299"), juce::String::repeatedString ("v", 60));
}

TEST_F (PreferencesOnAFullDiskTest, ALegacyFileStaysUntilItsValuesAreWrittenWhole)
{
    const auto legacy = file ("old/Echolith.xml");
    {
        // The legacy file is written by a store of its own, closed before its text is taken for
        // the comparison.
        auto old = preferences::open (legacy, {});
        addManyValues (*old);
        ASSERT_TRUE (old->save());
    }
    const auto legacyText = legacy.loadFileAsString();
    const auto path = disk.folder.getChildFile ("Echolith.xml");
    disk.leaveFree (20 * 1024);

    {
        const auto prefs = preferences::open (path, { legacy });
        // The values are usable in this session although they could not be written. Closing the
        // store fails to save them as well, so the legacy file remains their only copy.
        EXPECT_EQ (prefs->getValue ("Key299"), juce::String::repeatedString ("v", 60));
    }

    EXPECT_EQ (legacy.loadFileAsString(), legacyText);
    EXPECT_TRUE (disk.fileNames().isEmpty());

    disk.freeAll();
    // No main file was left behind, so this opening takes the legacy values over once more, and
    // deletes their file now that the write succeeds.
    const auto prefs = preferences::open (path, { legacy });
    EXPECT_FALSE (legacy.exists());
    const auto written = juce::parseXML (path);
    ASSERT_NE (written, nullptr);
    // The 300 values and the version.
    EXPECT_EQ (written->getNumChildElements(), 301);
    EXPECT_EQ (prefs->getValue ("Key299"), juce::String::repeatedString ("v", 60));
}
