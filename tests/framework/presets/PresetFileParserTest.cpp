/*
 * Writes preset files into a temporary home and reads them back through PresetFileParser and the
 * load functions built on it. makeVstFile builds program files with false and bank files with
 * true, and some are then damaged on purpose. Failures come in two kinds: missing, short or
 * inconsistent files give null or empty text, while pipes, devices and files above the size limit
 * make the loaders throw and the chunk readers give null.
 */
#include "framework/presets/PresetFileParser.h"
#include "framework/core/platform/RegularFile.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/presets/VstFileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace
{
class PresetFileParserTest : public ::testing::Test
{
protected:
    // Returns the full path, because the loaders find nothing under a relative one.
    juce::String write (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        const auto file = home.folder.getChildFile (name);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file.getFullPathName();
    }

    static juce::XmlElement program (const juce::String& name)
    {
        juce::XmlElement element ("Program");
        element.setAttribute ("Name", name);
        return element;
    }

    TemporaryHome home;
    filesystem::PresetFileParser parser;
};
} // namespace

TEST_F (PresetFileParserTest, ReadsTheChunkAtTheProgramFileOffsetsWhateverTheMagic)
{
    auto bytes = makeVstFile (false, program ("Fxp"));
    // Changing a byte at each of these two offsets must not stop the read, which goes by position
    // and not by the markers.
    static_cast<char*> (bytes.getData())[0] = 'Z';
    static_cast<char*> (bytes.getData())[16] = 'Z';
    const auto path = write ("a.fxp", bytes);

    const auto element = filesystem::loadFxpFile (parser, path);
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("Name"), "Fxp");
    EXPECT_NE (filesystem::readFxpChunk (parser, path), nullptr);
}

TEST_F (PresetFileParserTest, ReadsTheChunkAtTheBankFileOffsets)
{
    juce::XmlElement bank ("Bank");
    // The bank takes ownership of the new elements and deletes them with itself.
    bank.addChildElement (new juce::XmlElement (program ("One")));
    bank.addChildElement (new juce::XmlElement (program ("Two")));
    const auto path = write ("b.fxb", makeVstFile (true, bank));

    // The bank loaders take the path up to its last "/": the program number.
    const auto element = filesystem::loadFxbFile (parser, path + "/2");
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getTagName(), "Bank");
    // The number in the path picks nothing here: the loader returns the whole bank.
    EXPECT_EQ (element->getNumChildElements(), 2);
    // The chunk reader takes the plain path, without a program number.
    EXPECT_NE (filesystem::readFxbChunk (parser, path), nullptr);
}

TEST_F (PresetFileParserTest, ShortOrInconsistentVstFilesGiveNothing)
{
    juce::MemoryBlock chunk;
    writeStateBlock (program ("X"), chunk);
    // The true length of the block. The cases below state a false one: one byte too many, five too
    // few, or a huge number.
    const auto size = static_cast<juce::uint32> (chunk.getSize());

    auto fxpOf63Bytes = makeVstFile (false, program ("X"));
    fxpOf63Bytes.setSize (63);
    auto fxbOf159Bytes = makeVstFile (true, program ("X"));
    fxbOf159Bytes.setSize (159);

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        int kind;
    };
    // The sizes near 2^32 guard against wrapping: 0xffffffc4 is 2^32 - 60, so adding an offset of
    // 60 in 32 bits would give 0, which looks as if it fits in the file.
    const Case cases[] = {
        { "fxp of 63 bytes", fxpOf63Bytes, filesystem::PresetFileParser::fxpFile },
        { "fxb shorter than its header", fxbOf159Bytes, filesystem::PresetFileParser::fxbFile },
        { "fxp chunk size past the end", makeVstFile (false, chunk, size + 1), filesystem::PresetFileParser::fxpFile },
        { "fxb chunk size past the end", makeVstFile (true, chunk, size + 1), filesystem::PresetFileParser::fxbFile },
        { "fxp chunk size near 2^32", makeVstFile (false, chunk, 0xffffffc4u), filesystem::PresetFileParser::fxpFile },
        { "fxb chunk size 2^32 - 1", makeVstFile (true, chunk, 0xffffffffu), filesystem::PresetFileParser::fxbFile },
        { "chunk cut inside its block", makeVstFile (false, chunk, size - 5), filesystem::PresetFileParser::fxpFile },
    };
    for (const auto& c : cases)
    {
        const auto path = write ("case.bin", c.bytes);
        EXPECT_TRUE (parser.readText (juce::File (path), c.kind).isEmpty()) << c.name;
        // The same bytes are refused from memory as well as from disk.
        EXPECT_EQ (parser.readChunk (c.bytes.getData(), c.bytes.getSize(), c.kind), nullptr) << c.name;
    }
}

TEST_F (PresetFileParserTest, XmlFilesAndMissingFiles)
{
    // 45 is the length of the text without its terminating zero and has to change with it.
    const auto path = write ("p.xml", juce::MemoryBlock ("<Program Name=\"Plain\"><Parameters/></Program>", 45));
    const auto element = filesystem::loadXmlFile (parser, path);
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("Name"), "Plain");

    // The "/3" is cut off before the file is opened, and the root element comes back even though
    // it is not a bank.
    EXPECT_EQ (filesystem::loadBankXmlFile (parser, path + "/3")->getTagName(), "Program");
    EXPECT_EQ (filesystem::loadXmlFile (parser, path + ".missing"), nullptr);
    EXPECT_EQ (filesystem::loadXmlFile (parser, write ("empty.xml", {})), nullptr);
    EXPECT_EQ (filesystem::loadXmlFile (parser, write ("junk.xml", juce::MemoryBlock ("not xml", 7))), nullptr);
}

TEST_F (PresetFileParserTest, RelativePathsNameNoFile)
{
    // What a relative path means would depend on the working directory, so it gives null, without
    // an exception.
    EXPECT_EQ (filesystem::loadXmlFile (parser, "p.xml"), nullptr);
    EXPECT_EQ (filesystem::loadXmlFile (parser, ""), nullptr);
}

// The search reads through readText and the chunk readers and passes over
// what it cannot read; the loaders refuse it with the invalid-data text.
TEST_F (PresetFileParserTest, OnlyRegularFilesUpToTheLimitAreRead)
{
    const auto path = [this] (const char* name) { return home.folder.getChildFile (name).getFullPathName(); };
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ (::mkfifo (path ("fifo.xml").toRawUTF8(), 0600), 0);
    // The device behind this link never reaches an end, so what counts is the kind of the target
    // and not the link or its name.
    std::filesystem::create_symlink ("/dev/zero", path ("zero.fxb").toStdString());
    juce::MemoryBlock large;
    // One byte above the limit, filled with zeros.
    large.setSize (filesystem::maxPresetFileSize + 1, true);
    write ("large.fxp", large);

    for (const auto* name : { "fifo.xml", "zero.fxb", "large.fxp" })
    {
        const juce::File file (path (name));
        // Each file is read as each kind, so the refusal cannot depend on the extension matching
        // the kind.
        for (const int kind : { filesystem::PresetFileParser::xmlText, filesystem::PresetFileParser::fxpFile,
                                filesystem::PresetFileParser::fxbFile })
            EXPECT_TRUE (parser.readText (file, kind).isEmpty()) << name;
        EXPECT_EQ (filesystem::readFxpChunk (parser, path (name)), nullptr) << name;
        EXPECT_EQ (filesystem::readFxbChunk (parser, path (name)), nullptr) << name;
        EXPECT_THROW (filesystem::loadXmlFile (parser, path (name)), std::runtime_error) << name;
        EXPECT_THROW (filesystem::loadFxpFile (parser, path (name)), std::runtime_error) << name;
        EXPECT_THROW (filesystem::loadFxbFile (parser, path (name) + "/1"), std::runtime_error) << name;
    }

    // Up to the limit is read.
    large.setSize (filesystem::maxPresetFileSize);
    const auto fits = makeVstFile (false, program ("Fits"));
    // The valid program file replaces the start of the block; the zeros that remain behind it must
    // not disturb the read.
    large.copyFrom (fits.getData(), 0, fits.getSize());
    EXPECT_EQ (filesystem::loadFxpFile (parser, write ("fits.fxp", large))->getStringAttribute ("Name"), "Fits");
}
