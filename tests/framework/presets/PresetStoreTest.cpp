/*
 * Checks how PresetStore turns an address such as "[UsBk]/bank.xml/2", or a block of host state,
 * into a program or partset. The fixture supplies a library in a temporary folder, a factory bank
 * of 28 programs and an upgrade routine that counts its calls. Refusals take two forms that the
 * tests keep apart: a null result when the address yields nothing, and an error text when
 * something found is not acceptable. A bank loaded from host state stays in the store and answers
 * "[BkCk]" addresses, so later steps of a test depend on earlier ones.
 */
#include "framework/presets/FactoryPresets.h"
#include "framework/presets/FileSystemImpl.h"
#include "framework/presets/PartsetLibrary.h"
#include "framework/presets/PresetFileParser.h"
#include "framework/presets/PresetStore.h"
#include "framework/presets/StateBlock.h"
#include "tests/framework/core/ErrorText.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/presets/PresetErrorTexts.h"
#include "tests/framework/presets/HostileXml.h"
#include "tests/framework/presets/VstFileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{
using namespace expectedtext;

// Stands in for the product's routine: it needs "Parameters" and stamps the
// current version.
int upgradeCalls = 0;

// Counts the call before looking at the preset, so a refused one counts too. Returning false makes
// the store report the invalid text.
bool upgradeForTest (juce::XmlElement& preset)
{
    ++upgradeCalls;
    if (preset.getChildByName ("Parameters") == nullptr)
        return false;
    preset.setAttribute ("Version", 3);
    preset.setAttribute ("Upgraded", 1);
    return true;
}

// The store under test treats version 3 as current: 4 is refused as newer, 1 and 2 go through the
// upgrade. The arguments are inserted without escaping, so they must not contain quotes or markup.
juce::String programXml (const juce::String& name, int version = 3, const juce::String& application = "Echolith")
{
    return "<Program Version=\"" + juce::String (version) + "\" Application=\"" + application + "\" Name=\"" + name
           + "\"><Parameters Noise=\"0.5\"/></Program>";
}

// Names the programs P1 to P<count>, matching addresses that count from one. The extra text
// follows an attribute directly, so it has to start with a space.
juce::String bankXml (int count, const juce::String& extra = {})
{
    juce::String text = "<Bank Version=\"1\" Application=\"Echolith\"" + extra + ">";
    for (int i = 1; i <= count; ++i)
        text << programXml ("P" + juce::String (i));
    return text + "</Bank>";
}

class PresetStoreTest : public ::testing::Test
{
protected:
    juce::File presetsFolder() const { return juce::File (fileSystem.getDataFolder ("Presets")); }

    void writePreset (const juce::String& relativePath, const juce::String& text) const
    {
        const auto file = presetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    // Unlike the text form this creates no parent folder, so it suits files directly in the
    // Presets folder.
    void writePreset (const juce::String& relativePath, const juce::MemoryBlock& bytes) const
    {
        presetsFolder().getChildFile (relativePath).replaceWithData (bytes.getData(), bytes.getSize());
    }

    // The marker keeps a null result apart from a program that loaded without a name, which gives
    // an empty string.
    juce::String nameAt (const juce::String& address)
    {
        const auto program = store.loadProgram (address);
        return program != nullptr ? program->getStringAttribute ("Name") : "(null)";
    }

    // The XML must be well formed: parseXML returns null otherwise, and the result is dereferenced
    // unchecked.
    static juce::MemoryBlock stateOf (const juce::String& xml)
    {
        juce::MemoryBlock block;
        writeStateBlock (*juce::parseXML (xml), block);
        return block;
    }

    TemporaryHome home;
    filesystem::FileSystemImpl fileSystem { home.folder.getChildFile ("library").getFullPathName() };
    filesystem::PresetFileParser parser;
    FactoryPresets factory { bankXml (28) };
    PartsetLibrary partsets { nullptr, fileSystem };
    // Declared last because it is built from the members above it; a different order would hand it
    // objects not yet constructed.
    PresetStore store { fileSystem, parser, factory, partsets, upgradeForTest };
};
} // namespace

TEST_F (PresetStoreTest, FactoryAddressesCountFromOne)
{
    EXPECT_EQ (nameAt ("[Fact]/1"), "P1");
    EXPECT_EQ (nameAt ("[Fact]/28"), "P28");
    EXPECT_EQ (nameAt ("[Fact]/29"), "(null)");
    // Zero is read as the first program, whereas 29 is past the end. The number with twenty digits
    // does not fit an int and must not wrap round to a valid position.
    EXPECT_EQ (nameAt ("[Fact]/0"), "P1");
    EXPECT_EQ (nameAt ("[Fact]/99999999999999999999"), "(null)");

    // A copy: the factory bank itself never changes.
    store.loadProgram ("[Fact]/1")->setAttribute ("Name", "changed");
    EXPECT_EQ (nameAt ("[Fact]/1"), "P1");
}

TEST_F (PresetStoreTest, UserFilesBanksAndVstFiles)
{
    writePreset ("Leads/Big.xml", programXml ("Big"));
    writePreset ("bank.xml", bankXml (3));

    juce::XmlElement chunkBank ("Bank");
    // addChildElement takes ownership, hence the release().
    chunkBank.addChildElement (juce::parseXML (programXml ("InFxb")).release());
    chunkBank.addChildElement (juce::parseXML (programXml ("Second")).release());
    writePreset ("b.fxb", makeVstFile (true, chunkBank));
    // A file marked as a bank whose content is a single program; asking it for a second program
    // below gives null.
    writePreset ("p.fxb", makeVstFile (true, *juce::parseXML (programXml ("Whole"))));
    writePreset ("p.fxp", makeVstFile (false, *juce::parseXML (programXml ("Fxp"))));

    EXPECT_EQ (nameAt ("[User]/Leads/Big.xml"), "Big");
    EXPECT_EQ (nameAt ("[UsBk]/bank.xml/2"), "P2");
    EXPECT_EQ (nameAt ("[UsBk]/bank.xml/4"), "(null)");
    EXPECT_EQ (nameAt ("[UsFp]/p.fxp"), "Fxp");
    EXPECT_EQ (nameAt ("[UsFb]/b.fxb/2"), "Second");
    // Position 0 stands for the whole content of the file, so the root element comes back and not
    // one of its programs.
    EXPECT_EQ (store.loadXmlByUrl ("[UsFb]/b.fxb/0")->getTagName(), "Bank");
    EXPECT_EQ (nameAt ("[UsFb]/p.fxb/2"), "(null)");
    EXPECT_EQ (nameAt ("[User]/missing.xml"), "(null)");
    // The prefix is matched by case: this differs from the address that loads above in one letter
    // only.
    EXPECT_EQ (nameAt ("[user]/Leads/Big.xml"), "(null)");
    EXPECT_EQ (nameAt ("[Fvrt]/x"), "(null)");
}

TEST_F (PresetStoreTest, AddressesLeavingTheLibraryReadNothing)
{
    // Lies beside the library folder and is a valid program, so a null result means that the path
    // was refused, not the content.
    home.folder.getChildFile ("secret.xml").replaceWithText (programXml ("Secret"));
    for (const char* address :
         { "[User]/../../secret.xml", "[User]/Leads/../../../secret.xml", "[UsBk]/../../secret.xml/1" })
        EXPECT_EQ (nameAt (address), "(null)") << address;
}

TEST_F (PresetStoreTest, ChecksApplicationAndVersionWithTheirTexts)
{
    struct Case
    {
        juce::String xml;
        std::string error;
    };
    // The application is compared without regard to case, and a missing one counts as foreign. The
    // last entry is old and lacks "Parameters", so upgradeForTest turns it down and the error is
    // the invalid text.
    const Case cases[] = {
        { programXml ("x", 3, "Other"), notOwn },
        { "<Program Version=\"3\"><Parameters/></Program>", notOwn },
        { programXml ("x", 4), newer },
        { programXml ("x", 3, "ECHOLITH"), "(no error)" },
        { programXml ("x", 1), "(no error)" },
        { programXml ("x", 2), "(no error)" },
        { "<Program Version=\"1\" Application=\"Echolith\"/>", invalid },
    };
    for (const auto& c : cases)
    {
        // The same file is overwritten for each case, so the store has to read it afresh on each
        // load.
        writePreset ("case.xml", c.xml);
        EXPECT_EQ (errorOf ([&] { store.loadProgram ("[User]/case.xml"); }), c.error) << c.xml;
    }

    writePreset ("old.xml", programXml ("Old", 1));
    // The counter is global and the older presets among the cases have already raised it.
    upgradeCalls = 0;
    const auto upgraded = store.loadProgram ("[User]/old.xml");
    EXPECT_EQ (upgraded->getIntAttribute ("Version"), 3);
    EXPECT_TRUE (upgraded->getBoolAttribute ("Upgraded"));
    EXPECT_EQ (upgradeCalls, 1);

    writePreset ("current.xml", programXml ("Current"));
    store.loadProgram ("[User]/current.xml");
    // Still 1: a preset of the current version does not pass through the routine.
    EXPECT_EQ (upgradeCalls, 1);
}

TEST_F (PresetStoreTest, WithoutTheProductsRoutineOlderPresetsAreRefused)
{
    // Shares the fixture's library but has no routine, so nothing can bring version 2 up to 3.
    PresetStore withoutUpgrade { fileSystem, parser, factory, partsets, nullptr };
    writePreset ("old.xml", programXml ("Old", 2));
    EXPECT_EQ (errorOf ([&] { withoutUpgrade.loadProgram ("[User]/old.xml"); }), invalid);
}

TEST_F (PresetStoreTest, HostStateBanksBecomeTheCurrentBank)
{
    // No host state has been loaded yet, so there is no current bank to read from.
    EXPECT_EQ (nameAt ("[BkCk]/1"), "(null)");

    const auto bank = stateOf (bankXml (4, " CurrentProgram=\"2\""));
    // CurrentProgram counts from zero while addresses count from one: the value 2 selects P3,
    // which is also "[BkCk]/3".
    const auto program = store.loadHostState (bank.getData(), static_cast<int> (bank.getSize()));
    EXPECT_EQ (program->getStringAttribute ("Name"), "P3");
    EXPECT_EQ (nameAt ("[BkCk]/3"), "P3");
    ASSERT_NE (store.getCurrentBank(), nullptr);

    // A block that does not decode leaves the bank; a decoded non-bank drops it.
    const juce::MemoryBlock junk ("VC2!\x40\0\0\0", 8);
    // The block's size is given explicitly because its text contains zero bytes. The call fails
    // before the bank loaded above is touched.
    EXPECT_EQ (errorOf ([&] { store.loadHostState (junk.getData(), static_cast<int> (junk.getSize())); }),
               invalidState);
    EXPECT_NE (store.getCurrentBank(), nullptr);

    const auto partset = stateOf ("<Partset Version=\"3\" Application=\"Echolith\"><Parameters/></Partset>");
    EXPECT_EQ (errorOf ([&] { store.loadHostState (partset.getData(), static_cast<int> (partset.getSize())); }),
               invalidState);
    // The error text is the same as for the undecodable block; the current bank is what tells the
    // two cases apart.
    EXPECT_EQ (store.getCurrentBank(), nullptr);
}

TEST_F (PresetStoreTest, HostStatesThatAreNotUsable)
{
    // Two programs allow the positions 0 and 1, so 5 and -1 are both refused and not moved to the
    // nearest valid one.
    const auto outOfRange = stateOf (bankXml (2, " CurrentProgram=\"5\""));
    const auto negative = stateOf (bankXml (2, " CurrentProgram=\"-1\""));
    const auto foreign = stateOf (programXml ("x", 3, "Other"));
    auto truncated = stateOf (programXml ("x"));
    // Cuts off the second half, so the start of the block is still right but its text is
    // incomplete.
    truncated.setSize (truncated.getSize() / 2);

    EXPECT_EQ (errorOf ([&] { store.loadHostState (outOfRange.getData(), (int) outOfRange.getSize()); }), invalidState);
    EXPECT_EQ (errorOf ([&] { store.loadHostState (negative.getData(), (int) negative.getSize()); }), invalidState);
    EXPECT_EQ (errorOf ([&] { store.loadHostState (foreign.getData(), (int) foreign.getSize()); }), notOwn);
    EXPECT_EQ (errorOf ([&] { store.loadHostState (truncated.getData(), (int) truncated.getSize()); }), invalidState);
    EXPECT_EQ (errorOf ([&] { store.loadHostState (nullptr, 0); }), invalidState);
    // The pointer is valid here, so the size alone has to cause the refusal. Converted to an
    // unsigned type, -4 would become a huge length.
    EXPECT_EQ (errorOf ([&] { store.loadHostState (foreign.getData(), -4); }), invalidState);
}

// None of these may crash, hang or grow the calling thread's stack.
TEST_F (PresetStoreTest, TextsThatCrashOrHangAnXmlParserLoadNothing)
{
    // Sends each text through four routes: host state, a plain file, and the two kinds of VST
    // file, which carry the same block as the host state.
    for (const auto& [name, text] : hostilexml::cases())
    {
        const auto block = hostilexml::stateBlock (text, true);
        EXPECT_EQ (errorOf ([&] { store.loadHostState (block.getData(), (int) block.getSize()); }), invalidState)
            << name;

        // Written as raw bytes, so that zero bytes or broken encoding in a text would reach the
        // parser unchanged.
        writePreset ("hostile.xml", juce::MemoryBlock (text.data(), text.size()));
        writePreset ("hostile.fxp", makeVstFile (false, block, static_cast<juce::uint32> (block.getSize())));
        writePreset ("hostile.fxb", makeVstFile (true, block, static_cast<juce::uint32> (block.getSize())));
        for (const auto* address : { "[User]/hostile.xml", "[UsBk]/hostile.xml/1", "[UsFp]/hostile.fxp",
                                     "[UsFb]/hostile.fxb/0", "[UsFb]/hostile.fxb/1" })
            EXPECT_EQ (store.loadProgram (address), nullptr) << name << " at " << address;
    }
}

// A FIFO would block the message thread in open() until some writer came; a
// link to /dev/zero would fill memory until the process died.
TEST_F (PresetStoreTest, OnlyRegularFilesUpToSixteenMegabytesAreRead)
{
    const auto path = [this] (const char* name) { return presetsFolder().getChildFile (name).getFullPathName(); };
    ASSERT_EQ (::mkfifo (path ("fifo.xml").toRawUTF8(), 0600), 0);
    std::filesystem::create_symlink ("/dev/zero", path ("zero.fxp").toStdString());
    std::filesystem::create_symlink ("/dev/zero", path ("zero.fxb").toStdString());
    // The relative target is resolved from the link's own folder, so this leads to the pipe.
    // Looking at the link itself would not reveal that.
    std::filesystem::create_symlink ("fifo.xml", path ("linked.xml").toStdString());
    juce::String large = programXml ("Large");
    // "/>" occurs once, at the end of Parameters, so the text stays well formed. The padding alone
    // is 16777216 characters, and the markup around it takes the file over the limit.
    large = large.replace ("/>", " Pad=\"" + juce::String::repeatedString ("x", 16 * 1024 * 1024) + "\"/>");
    writePreset ("large.xml", large);

    for (const auto* address : { "[User]/fifo.xml", "[User]/linked.xml", "[UsBk]/fifo.xml/1", "[UsFp]/zero.fxp",
                                 "[UsFb]/zero.fxb/0", "[UsFb]/zero.fxb/2", "[User]/large.xml" })
        EXPECT_EQ (errorOf ([&] { store.loadProgram (address); }), invalid) << address;

    // A link to a regular file is read as that file; a folder is no file.
    writePreset ("real.xml", programXml ("Real"));
    std::filesystem::create_symlink ("real.xml", path ("alias.xml").toStdString());
    presetsFolder().getChildFile ("folder.xml").createDirectory();
    EXPECT_EQ (nameAt ("[User]/alias.xml"), "Real");
    // A folder is treated like a missing file and gives null, not the error expected for a pipe.
    EXPECT_EQ (nameAt ("[User]/folder.xml"), "(null)");
}

TEST_F (PresetStoreTest, PartsetsAreCheckedButNeverUpgraded)
{
    PartsetDescriptor descriptor ("Amp", "Amp", 0, 0);
    partsets.setFactoryPartsets ("Amp", "<Partsets><Partset Version=\"3\" Application=\"Echolith\" Name=\"F1\"/>"
                                        "<Partset Version=\"4\" Application=\"Echolith\" Name=\"F2\"/></Partsets>");
    EXPECT_EQ (store.loadPartset (descriptor, "[FPrt]/1")->getStringAttribute ("Name"), "F1");
    // loadPartset checks the version and refuses 4, while readPartsetXml below hands out the same
    // entry unchecked.
    EXPECT_EQ (errorOf ([&] { store.loadPartset (descriptor, "[FPrt]/2"); }), newer);
    EXPECT_NE (store.readPartsetXml (descriptor, "[FPrt]/2"), nullptr);
    // The list has two entries, so the third gives null, and so does an address that belongs to a
    // program.
    EXPECT_EQ (store.loadPartset (descriptor, "[FPrt]/3"), nullptr);
    EXPECT_EQ (store.loadPartset (descriptor, "[User]/a.xml"), nullptr);

    const auto folder = juce::File (fileSystem.getDataFolder ("Partsets")).getChildFile ("Amp");
    folder.createDirectory();
    folder.getChildFile ("old.xml").replaceWithText ("<Partset Version=\"1\" Application=\"Echolith\"/>");
    // Version 1 comes back unchanged although the store has an upgrade routine, which would have
    // set it to 3 or refused it.
    EXPECT_EQ (store.loadPartset (descriptor, "[Part]/Amp/old.xml")->getIntAttribute ("Version"), 1);
}
