/*
 * Drives moves and copies by drag and drop with real files in a temporary home, a real manager and
 * drops sent straight to the tree. A test puts its files on disk, calls start(), builds the drag
 * text with dragOf() and passes it to drop(), which finds the target's row first. It then checks
 * the disk, the list or the alert on show. Files are handled one after the other, and an alert
 * holds the rest back until it is answered.
 */
#include "framework/core/platform/Preferences.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/presets/FactoryPresets.h"
#include "framework/presets/SafeFileName.h"
#include "framework/presets/presetfinder/Presets.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"
#include "tests/framework/presets/TestLibrary.h"

#include <sys/stat.h>

#include <map>

namespace
{
using SourceDetails = juce::DragAndDropTarget::SourceDetails;

// Shift held for the lifetime of the object, as the drop reads it.
struct ShiftHeld
{
    // JUCE keeps the current modifiers in one global, so they are cleared again at the end, or the
    // drops of later tests would copy too.
    ShiftHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier); }
    ~ShiftHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
};

// Three presets in the folder A, listed, and an empty folder B beside it.
class PresetMove : public PresetManagerFixture
{
protected:
    // The files are written before start() opens the manager, so a test can add more of them in
    // between and still find them in the tree and the list.
    PresetMove()
    {
        for (auto name : { "One", "Two", "Three" })
            writePreset ("A/" + juce::String (name) + ".xml", name);
        presetsFolder().getChildFile ("B").createDirectory();
        core.getDocumentState().setFolderUrl ("[User]/A");
    }

    void start()
    {
        open (PresetManagerComponent::kBrowse);
        show();
    }

    PresetTreeView& tree() { return manager->getContents().getLists().getTree(); }

    // The node's own row, without the rows of its open sub-items.
    static juce::Rectangle<int> rowOf (juce::TreeViewItem& item)
    {
        return item.getItemPosition (true).withHeight (item.getItemHeight());
    }

    // Opens the nodes down to the address and waits until the tree shows
    // the node's row.
    PresetTreeViewItem& node (const juce::String& url)
    {
        juce::TreeViewItem* item = &manager->getContents().getLists().getRoot();
        // Each turn goes one level down. For "[User]/A/Sub" the root gives way to "[User]", then
        // to "[User]/A", then to the node itself. The slash added to the child's address keeps
        // "[User]/A" from matching "[User]/AB". Without a match the next item is null, the cast
        // fails and the loop ends.
        while (auto* parent = dynamic_cast<PresetTreeViewItem*> (item))
        {
            if (parent->getUrl() == url)
                break;
            parent->setOpen (true);
            juce::TreeViewItem* next = nullptr;
            for (int i = 0; i < parent->getNumSubItems() && next == nullptr; ++i)
                if (auto* child = dynamic_cast<PresetTreeViewItem*> (parent->getSubItem (i));
                    url == child->getUrl() || url.startsWith (child->getUrl() + "/"))
                    next = child;
            item = next;
        }
        auto* found = dynamic_cast<PresetTreeViewItem*> (item);
        EXPECT_NE (found, nullptr) << url;
        // The row's position is of use for a drop only once the tree has laid out the newly opened
        // nodes, which shows when the tree finds the node at its own centre.
        pumpUntil ([this, found] { return tree().getItemAt (rowOf (*found).getCentreY()) == found; });
        return *found;
    }

    SourceDetails over (const juce::String& url, const juce::String& text, juce::Component* source = nullptr)
    {
        return { text, source != nullptr ? source : &view(), rowOf (node (url)).getCentre() };
    }

    void drop (const juce::String& url, const juce::String& text) { tree().itemDropped (over (url, text)); }

    // The first line is the folder the drag began in, followed by two lines for each preset.
    // One.xml from A gives "[User]/A", "[User]/A/One.xml" and "move", each ended by a newline.
    static juce::String dragOf (const juce::String& origin, const juce::StringArray& urls,
                                const juce::String& mode = "move")
    {
        auto text = origin + "\n";
        for (const auto& url : urls)
            text << url << "\n" << mode << "\n";
        return text;
    }

    static juce::StringArray inA (std::initializer_list<const char*> names)
    {
        juce::StringArray urls;
        for (const auto* name : names)
            urls.add ("[User]/A/" + juce::String (name) + ".xml");
        return urls;
    }

    juce::String textOf (const juce::String& relativePath)
    {
        return presetsFolder().getChildFile (relativePath).loadFileAsString();
    }

    bool has (const juce::String& relativePath) { return presetsFolder().getChildFile (relativePath).existsAsFile(); }

    // Every file and link of the temporary home, with what it holds or
    // where it leads; the preferences are the manager's own business.
    std::map<juce::String, juce::String> snapshot()
    {
        std::map<juce::String, juce::String> entries;
        // Links are listed but not entered, so a link that leads out of the home adds a single
        // entry and not the files behind it.
        for (const auto& file : home.folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                            juce::File::FollowSymlinks::no))
        {
            const auto path = file.getRelativePathFrom (home.folder);
            if (path.startsWith (".config"))
                continue;
            // The link is tested first because isDirectory() follows links and would report a link
            // to a folder as a plain folder. File contents are kept as a 64-bit hash, which is
            // enough to notice a change.
            entries[path] = file.isSymbolicLink() ? "-> " + file.getLinkedTarget().getFullPathName()
                            : file.isDirectory()  ? juce::String ("folder")
                                                  : juce::String (file.loadFileAsString().hashCode64());
        }
        return entries;
    }

    // Presses the key on the open alert and waits until it has gone.
    static void reply (const juce::KeyPress& key)
    {
        // The alert may be deleted as it closes. The pointer then turns null, so the wait below
        // never touches a dead component. An alert that is only hidden ends the wait as well.
        juce::Component::SafePointer<juce::Component> alert (openAlert());
        ASSERT_NE (alert, nullptr);
        alert->keyPressed (key);
        pumpUntil ([&alert] { return alert == nullptr || ! alert->isShowing(); });
    }
};
} // namespace

TEST_F (PresetMove, DroppedPresetsMoveAndLeaveTheList)
{
    start();
    // Two of the three are selected, yet all three move, since the drop goes by the addresses in
    // the text.
    selectFound ({ "[User]/A/One.xml", "[User]/A/Two.xml" });
    drop ("[User]/B", dragOf ("[User]/A", inA ({ "One", "Two", "Three" })));

    EXPECT_TRUE (textOf ("B/One.xml").contains ("Name=\"One\""));
    for (auto name : { "One", "Two", "Three" })
    {
        EXPECT_TRUE (has ("B/" + juce::String (name) + ".xml")) << name;
        EXPECT_FALSE (has ("A/" + juce::String (name) + ".xml")) << name;
    }
    EXPECT_TRUE (listedUrls().isEmpty());
    EXPECT_EQ (view().getNumSelected(), 0);
    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_FALSE (tree().isMoving());
}

TEST_F (PresetMove, WithShiftTheyAreCopiedAndStayListed)
{
    start();
    // The text still says "move"; the key held at the moment of the drop turns it into a copy.
    const ShiftHeld shift;
    drop ("[User]/B", dragOf ("[User]/A", inA ({ "One", "Two", "Three" })));

    for (auto name : { "One", "Two", "Three" })
    {
        const auto file = juce::String (name) + ".xml";
        EXPECT_EQ (textOf ("B/" + file), textOf ("A/" + file)) << name;
    }
    EXPECT_EQ (listedUrls(), inA ({ "One", "Three", "Two" }));
    EXPECT_EQ (openAlert(), nullptr);
}

namespace
{
// The parameter is the answer to the question: true is yes, false is no.
class PresetMoveReplace : public PresetMove, public testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P (PresetMoveReplace, TheQuestionPausesTheQueueAndNoSkipsTheFile)
{
    const auto yes = GetParam();
    presetsFolder().getChildFile ("B/Two.xml").replaceWithText ("old");
    start();
    const auto moved = textOf ("A/Two.xml");
    drop ("[User]/B", dragOf ("[User]/A", inA ({ "One", "Two", "Three" })));

    // One has gone through and Three has not been started, which shows that the files are taken in
    // the order of the text and that the queue stands still at Two.
    EXPECT_EQ (alertText(), "The preset Two.xml already exists. Do you want to replace it?");
    EXPECT_TRUE (has ("B/One.xml"));
    EXPECT_TRUE (has ("A/Three.xml"));
    reply (juce::KeyPress (yes ? 'y' : 'n'));

    EXPECT_EQ (textOf ("B/Two.xml"), yes ? moved : juce::String ("old"));
    EXPECT_EQ (has ("A/Two.xml"), ! yes);
    EXPECT_TRUE (has ("B/Three.xml"));
    EXPECT_EQ (listedUrls(), yes ? juce::StringArray() : inA ({ "Two" }));
    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_FALSE (tree().isMoving());
}

INSTANTIATE_TEST_SUITE_P (Answers, PresetMoveReplace, testing::Bool());

TEST_F (PresetMove, AReplaceThatFailsKeepsTheOldFileAndWaitsForItsAlert)
{
    presetsFolder().getChildFile ("B/One.xml").replaceWithText ("old");
    start();
    const ShiftHeld shift;
    drop ("[User]/B", dragOf ("[User]/A", inA ({ "One", "Two" })));
    EXPECT_EQ (alertText(), "The preset One.xml already exists. Do you want to replace it?");

    // While the question waits, something else puts a pipe in the
    // preset's place: it is never read, and the old file stays.
    const auto source = presetsFolder().getChildFile ("A/One.xml");
    source.deleteFile();
    ASSERT_EQ (::mkfifo (source.getFullPathName().toRawUTF8(), 0600), 0);
    reply (juce::KeyPress ('y'));

    // Agreeing to replace must not cost the old file when the new one cannot be read. Two is held
    // back until this second alert has been answered.
    EXPECT_EQ (alertText(), "The preset One.xml could not be copied.");
    EXPECT_EQ (textOf ("B/One.xml"), "old");
    EXPECT_FALSE (has ("B/Two.xml"));
    reply (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_TRUE (has ("B/Two.xml"));
    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_FALSE (tree().isMoving());
}

TEST_F (PresetMove, ProgramsInBanksAreWrittenOutUnderHarmlessNamesAndTheBanksStay)
{
    presetsFolder()
        .getChildFile ("Bank.xml")
        .replaceWithText (TestLibrary::bank ({ "../../x", "/etc/x", ".a", "Dub, Warm" }));
    start();
    // Bank addresses count programs from one, so "[Fact]/1" in the text below is child element 0
    // here.
    const auto* factory = core.getFactoryPresets().getBank();
    ASSERT_NE (factory, nullptr);
    const auto factoryName = factory->getChildElement (0)->getStringAttribute ("Name");
    const auto before = snapshot();
    const auto listed = listedUrls();

    // A bank program counts as copied even when the text says "move".
    drop ("[User]/B", "[User]\n[UsBk]/Bank.xml/1\nmove\n[UsBk]/Bank.xml/2\ncopy\n[UsBk]/Bank.xml/3\ncopy\n"
                      "[UsBk]/Bank.xml/4\ncopy\n[Fact]/1\nmove\n");
    EXPECT_EQ (openAlert(), nullptr);

    juce::StringArray added;
    for (const auto& [path, content] : snapshot())
    {
        if (before.count (path) == 0)
            added.add (path);
        else
            EXPECT_EQ (before.at (path), content) << path;
    }
    const auto inB = presetsFolder().getChildFile ("B").getRelativePathFrom (home.folder) + "/";
    // Slashes and the comma turn into underscores, and leading dots go. "../../x" loses its first
    // two dots and has both slashes replaced, which leaves "_.._x"; "/etc/x" becomes "_etc_x" and
    // ".a" becomes "a".
    juce::StringArray expected { inB + "Dub_ Warm.xml", inB + "_.._x.xml", inB + "_etc_x.xml", inB + "a.xml",
                                 inB + filesystem::makeSafeFileName (factoryName) + ".xml" };
    added.sort (false);
    expected.sort (false);
    EXPECT_EQ (added, expected);
    EXPECT_EQ (listedUrls(), listed);

    const auto written = juce::parseXML (presetsFolder().getChildFile ("B/_.._x.xml"));
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getStringAttribute ("Name"), "../../x");
}

TEST_F (PresetMove, NothingOutsideTheLibraryIsReachedOrTouched)
{
    // This folder and keep.xml lie outside the presets folder but inside the temporary home, so
    // snapshot() notices if a drop changes them.
    const auto outside = home.folder.getChildFile ("outside");
    outside.getChildFile ("x.xml").replaceWithText ("keep");
    home.folder.getChildFile ("keep.xml").replaceWithText ("keep");
    ASSERT_TRUE (outside.createSymbolicLink (presetsFolder().getChildFile ("out"), true));
    presetsFolder().getChildFile ("A/Sub").createDirectory();
    presetsFolder().getChildFile ("C").createDirectory();
    start();
    // A listed folder that something else has since replaced by a link.
    node ("[User]/C");
    presetsFolder().getChildFile ("C").deleteRecursively();
    ASSERT_TRUE (outside.createSymbolicLink (presetsFolder().getChildFile ("C"), true));
    // The address has a second slash after "[User]/", so what follows is an absolute path, and
    // JUCE's getChildFile() returns such a path as it is instead of placing it below the folder.
    const auto absolute = "[User]/" + home.folder.getChildFile ("keep.xml").getFullPathName();

    // In turn: a way out through "..", an absolute path, a source behind a link, a target that
    // became a link, a folder into its own subfolder, a folder into itself, and a bank address
    // that climbs out.
    const struct
    {
        juce::String target, text, alert;
    } cases[] = {
        { "[User]/B", dragOf ("[User]/A", { "[User]/../../../keep.xml" }), "The preset keep.xml could not be moved." },
        { "[User]/B", dragOf ("[User]/A", { absolute }), "The preset keep.xml could not be moved." },
        { "[User]/B", dragOf ("[User]/out", { "[User]/out/x.xml" }), "The preset x.xml could not be moved." },
        { "[User]/C", dragOf ("[User]/A", inA ({ "One" })), "The preset One.xml could not be moved." },
        { "[User]/A/Sub", dragOf ("[User]", { "[User]/A" }), "The preset A could not be moved." },
        { "[User]/B", dragOf ("[User]", { "[User]/B" }), "The preset B could not be moved." },
        { "[User]/B", dragOf ("[User]", { "[UsBk]/../../keep.xml/1" }, "copy"),
          "The preset could not be opened, so it could not be copied." },
    };
    for (const auto& c : cases)
    {
        const auto before = snapshot();
        drop (c.target, c.text);
        EXPECT_EQ (alertText(), c.alert) << c.text;
        reply (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_TRUE (snapshot() == before) << c.text;
        EXPECT_FALSE (tree().isMoving());
    }
}

TEST_F (PresetMove, WithoutAPresetsFolderNothingIsWrittenFromTheRoot)
{
    start();
    node ("[User]/B");
    const auto presets = presetsFolder();
    presets.moveFileTo (presets.getSiblingFile ("moved"));
    // A plain file now stands where the presets folder was, so the folder cannot simply be created
    // again.
    presets.replaceWithText ("in the way");

    drop ("[User]/B", dragOf ("[User]/A", inA ({ "One" })));

    EXPECT_EQ (alertText(), "The preset One could not be moved.");
    // With an empty base path the target would read "/B" and the preset "/One.xml", so both are
    // looked for in the root.
    EXPECT_FALSE (juce::File ("/B").exists());
    EXPECT_FALSE (juce::File ("/One.xml").exists());
    EXPECT_TRUE (presets.getSiblingFile ("moved").getChildFile ("A/One.xml").existsAsFile());
}

TEST_F (PresetMove, APresetAlreadyInTheFolderIsLeftAsItIs)
{
    writePreset ("B/Four.xml", "Four");
    start();
    const auto one = textOf ("A/One.xml");
    // As from the favourites: the first preset lies elsewhere.
    drop ("[User]/A", dragOf ("[User]/B", { "[User]/B/Four.xml", "[User]/A/One.xml" }));

    // One is already in A. Dropping it there asks nothing and changes nothing, while Four from the
    // same drag still moves.
    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_TRUE (has ("A/Four.xml"));
    EXPECT_EQ (textOf ("A/One.xml"), one);
}

TEST_F (PresetMove, OnlyPresetDragsOfThisManagerReachTheUserFolders)
{
    start();
    juce::Component stranger;
    const auto good = dragOf ("[User]/A", inA ({ "One" }));
    auto& folderB = node ("[User]/B");
    const auto at = rowOf (folderB).getCentre();

    // Each entry breaks one rule: a source that is not this manager's view, no source at all, a
    // description that is not text, a mode that is neither move nor copy, and an address without a
    // bracketed prefix.
    const SourceDetails foreign[] = {
        { good, &stranger, at },
        { good, nullptr, at },
        { juce::var (3), &view(), at },
        { "[User]/A\n[User]/A/One.xml\nsteal\n", &view(), at },
        { "[User]/A\n/etc/passwd\nmove\n", &view(), at },
    };
    for (const auto& details : foreign)
    {
        EXPECT_FALSE (tree().isInterestedInDragSource (details)) << details.description.toString();
        EXPECT_FALSE (folderB.isInterestedInDragSource (details)) << details.description.toString();
        // JUCE asks about interest before it delivers a drop. Calling itemDropped() directly
        // checks that the drop itself refuses these details too.
        tree().itemDropped (details);
    }
    EXPECT_TRUE (has ("A/One.xml"));
    EXPECT_EQ (openAlert(), nullptr);

    EXPECT_TRUE (tree().isInterestedInDragSource (over ("[User]/B", good)));
    EXPECT_TRUE (folderB.isInterestedInDragSource (over ("[User]/B", good)));
    EXPECT_TRUE (node ("[User]").isInterestedInDragSource (over ("[User]", good)));
    // A refuses the preset because the drag began there, although it is a user folder like B.
    EXPECT_FALSE (node ("[User]/A").isInterestedInDragSource (over ("[User]/A", good)));
    EXPECT_FALSE (node ("[Fact]").isInterestedInDragSource (over ("[Fact]", good)));
    EXPECT_FALSE (node ("[Fvrt]").isInterestedInDragSource (over ("[Fvrt]", good)));
}

TEST_F (PresetMove, AManagerClosedWhileAQuestionWaitsEndsTheQueue)
{
    presetsFolder().getChildFile ("B/One.xml").replaceWithText ("old");
    start();
    drop ("[User]/B", dragOf ("[User]/A", inA ({ "One", "Two" })));
    juce::Component::SafePointer<juce::Component> alert (openAlert());
    ASSERT_NE (alert, nullptr);

    // The alert may go with the manager or outlive it. If it is still there, a yes pressed now
    // must no longer replace the file or go on to Two.
    manager.reset();
    if (alert != nullptr)
        alert->keyPressed (juce::KeyPress ('y'));
    pumpUntil ([] { return false; }, 100);

    EXPECT_EQ (textOf ("B/One.xml"), "old");
    EXPECT_TRUE (has ("A/Two.xml"));
}

TEST_F (PresetMove, TheNodeUnderADragIsHighlightedWhileItWouldTakeIt)
{
    presetsFolder().getChildFile ("A/Sub").createDirectory();
    start();
    const auto text = dragOf ("[User]/A", inA ({ "One" }));

    tree().itemDragEnter (over ("[User]/B", text));
    ASSERT_NE (tree().getHighlight(), nullptr);
    auto& folderB = node ("[User]/B");
    EXPECT_EQ (tree().getHighlight()->getBounds(), rowOf (folderB));
    EXPECT_EQ (tree().getHighlight()->getParentComponent(), &tree());

    // Neither node takes the preset, the second because the preset comes from there, so the
    // highlight must go as soon as the drag moves on to them.
    for (auto url : { "[Fact]", "[User]/A" })
    {
        tree().itemDragMove (over (url, text));
        EXPECT_EQ (tree().getHighlight(), nullptr) << url;
    }
    tree().itemDragMove (over ("[User]/A/Sub", text));
    ASSERT_NE (tree().getHighlight(), nullptr);
    EXPECT_EQ (tree().getHighlight()->getY(), node ("[User]/A/Sub").getItemPosition (true).getY());

    tree().itemDragExit (over ("[User]/B", text));
    EXPECT_EQ (tree().getHighlight(), nullptr);

    // The drag comes back first, so that there is a highlight for the drop to remove.
    tree().itemDragMove (over ("[User]/B", text));
    drop ("[User]/B", text);
    EXPECT_EQ (tree().getHighlight(), nullptr);
    EXPECT_TRUE (has ("B/One.xml"));
}

TEST_F (PresetMove, TheHighlightIsTranslucentGreenWithADarkerEdge)
{
    start();
    tree().itemDragEnter (over ("[User]/B", dragOf ("[User]/A", inA ({ "One" }))));
    auto* highlight = tree().getHighlight();
    ASSERT_NE (highlight, nullptr);

    const auto image = paint (*highlight);
    // The first byte is the alpha, 0x40 of 0xff or about a quarter. darker (0.5f) divides each
    // colour channel by 1.5, so the edge has 149 where the fill has 224 and 85 where it has 128,
    // and it is opaque.
    const juce::Colour fill (0x4080e080);
    EXPECT_TRUE (coloursNear (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2), fill));
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, image.getHeight() / 2), fill.darker (0.5f).withAlpha (1.0f)));
}

TEST_F (PresetMove, APresetNamedWithATildeMovesIntoTheFolder)
{
    writePreset ("A/~x.xml", "~x");
    start();
    drop ("[User]/B", dragOf ("[User]/A", { "[User]/A/~x.xml" }));

    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_TRUE (has ("B/~x.xml"));
    EXPECT_FALSE (has ("A/~x.xml"));
    // JUCE takes a path that begins with a tilde for an absolute one. Used alone, the name would
    // leave the folder and could end up in the working directory. The paths given to has() begin
    // with a folder, so they are not affected.
    EXPECT_FALSE (juce::File (juce::File::getCurrentWorkingDirectory().getFullPathName() + "/~x.xml").exists());
}

TEST_F (PresetMove, ALinkDroppedBesideTheFileItLeadsToNeverReplacesIt)
{
    const auto one = presetsFolder().getChildFile ("A/One.xml");
    const auto link = presetsFolder().getChildFile ("B/One.xml");
    // B/One.xml is the link and A/One.xml the file it leads to. Moving the link over that file
    // would destroy the content and leave a link to itself, so the drop fails without asking
    // first.
    ASSERT_TRUE (one.createSymbolicLink (link, true));
    start();
    const auto text = textOf ("A/One.xml");
    drop ("[User]/A", dragOf ("[User]/B", { "[User]/B/One.xml" }));

    EXPECT_EQ (alertText(), "The preset One.xml could not be moved.");
    reply (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (one.isSymbolicLink());
    EXPECT_EQ (textOf ("A/One.xml"), text);
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (openAlert(), nullptr);
}

TEST_F (PresetMove, FavouritesRecentsAndTheCurrentPresetFollowAMovedPreset)
{
    ASSERT_TRUE (core.loadPreset ("[User]/A/One.xml"));
    core.addRecentPreset ("[User]/A/Two.xml");
    // One is added last and so heads the recent list; after the move it keeps that place under its
    // new address.
    core.addRecentPreset ("[User]/A/One.xml");
    start();
    manager->getFavourites().addIfNotAlreadyThere ("[User]/A/One.xml");
    drop ("[User]/B", dragOf ("[User]/A", inA ({ "One" })));

    ASSERT_TRUE (has ("B/One.xml"));
    EXPECT_EQ (manager->getFavourites().joinWithCommas(), "[User]/B/One.xml");
    EXPECT_EQ (recentUrls(), (juce::StringArray { "[User]/B/One.xml", "[User]/A/Two.xml" }));
    EXPECT_EQ (currentUrl(), "[User]/B/One.xml");
    manager.reset();
    EXPECT_EQ (preferences::getFavourites (core.getProperties()).joinWithCommas(), "[User]/B/One.xml");
}
