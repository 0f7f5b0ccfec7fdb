/*
 * Checks the factory bank's XML against the parameter list and the identity a program must carry.
 * Each test parses the bank afresh and walks its programs, reading each one's Parameters element.
 * The table of defaults serves twice: its names and step counts test every program's values, and
 * its default values must match program 18 exactly.
 */
#include "tests/support/ResourceFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

using namespace testing_resources;

namespace
{
// Copies the bits instead of casting a pointer, which the aliasing rules forbid. It lets the table
// hold one exact float, needed because the defaults are later compared without tolerance.
float floatFromBits (juce::uint32 bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

struct ParameterDefault
{
    const char* name;
    float value;
    // The number of positions, not of intervals: 2 for a switch, 19 for the sync rate.
    int steps; // 0 for a continuous parameter
};

// The ten parameters with their defaults as the parameter model holds them.
const ParameterDefault parameters[] = {
    { "Noise", 0.0f, 0 },
    { "Delay", 0.248f, 0 },
    { "TempoSync", 0.0f, 2 },
    { "SyncRate", 0.5f, 19 },
    { "Feedback", floatFromBits (0x3F199997), 0 },
    { "Highpass", 0.0f, 0 },
    { "Reverse", 0.0f, 2 },
    { "Mix", 0.5f, 0 },
    { "Volume", 0.8695f, 0 },
    { "Flutter", 0.0f, 0 },
};

class FactoryBank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here makes GoogleTest skip the test's body, so the tests can use the
        // bank without checking it for null.
        bank = juce::parseXML (resourceFile ("plugin", "default.xml"));
        ASSERT_NE (bank, nullptr);
    }

    // Programs are counted from 1 and child elements from 0, so program 18 is child 17. A number
    // outside the bank gives null.
    const juce::XmlElement* program (int number) const { return bank->getChildElement (number - 1); }

    std::unique_ptr<juce::XmlElement> bank;
};

TEST_F (FactoryBank, IsABankOfTwentyEightPrograms)
{
    EXPECT_EQ (bank->getTagName(), "Bank");
    EXPECT_EQ (bank->getStringAttribute ("Application"), "Echolith");
    EXPECT_EQ (bank->getIntAttribute ("Version"), 1);
    EXPECT_EQ (bank->getNumChildElements(), 28);
}

// What the preset store and the document ask of a program before loading it.
TEST_F (FactoryBank, EveryProgramPassesThePresetChecks)
{
    std::set<juce::String> names;
    for (auto* program : bank->getChildIterator())
    {
        const auto name = program->getStringAttribute ("Name");
        SCOPED_TRACE (name.toStdString());
        EXPECT_EQ (program->getTagName(), "Program");
        EXPECT_TRUE (program->getStringAttribute ("Application").equalsIgnoreCase ("Echolith"));
        EXPECT_EQ (program->getIntAttribute ("Version"), 3);
        EXPECT_EQ (program->getStringAttribute ("AppVersion"), "1.8.1");
        // The set refuses a name it already holds, which makes second false.
        EXPECT_TRUE (names.insert (name).second) << "duplicate name";
        for (const char* attribute : { "Name", "Author", "Tags", "Notes" })
            EXPECT_TRUE (program->getStringAttribute (attribute).isNotEmpty()) << attribute;

        const auto* values = program->getChildByName ("Parameters");
        ASSERT_NE (values, nullptr);
        // Exactly ten attributes, together with the check for each of the ten names below, rules
        // out any unknown one.
        EXPECT_EQ (values->getNumAttributes(), 10);
        for (const auto& parameter : parameters)
        {
            ASSERT_TRUE (values->hasAttribute (parameter.name)) << parameter.name;
            const auto v = static_cast<float> (values->getDoubleAttribute (parameter.name, -1.0));
            EXPECT_GE (v, 0.0f) << parameter.name;
            EXPECT_LE (v, 1.0f) << parameter.name;
            if (parameter.steps > 0)
            {
                // A stepped value sits on one of its steps, as the knob writes it.
                const float position = v * static_cast<float> (parameter.steps - 1);
                // With 19 steps, 0.5 * 18 = 9 is a whole step, but 0.52 * 18 = 9.36 would fail.
                EXPECT_NEAR (position, std::round (position), 1.0e-4f) << parameter.name;
            }
        }
    }
}

TEST_F (FactoryBank, ProgramEighteenIsTheDefaultState)
{
    const auto* values = program (18)->getChildByName ("Parameters");
    ASSERT_NE (values, nullptr);
    // A missing attribute reads as -1, which equals no default and so fails too.
    for (const auto& parameter : parameters)
        EXPECT_EQ (static_cast<float> (values->getDoubleAttribute (parameter.name, -1.0)), parameter.value)
            << parameter.name;
}

TEST_F (FactoryBank, SpreadsAcrossTheEchoesAMusicianReachesFor)
{
    std::map<juce::String, int> count;
    for (auto* program : bank->getChildIterator())
    {
        const auto* values = program->getChildByName ("Parameters");
        ASSERT_NE (values, nullptr);
        // The kinds overlap, so one program can count towards several. Adding 0 still creates the
        // entry, so a kind that no program belongs to reaches the check below and fails there.
        count["synced"] += values->getDoubleAttribute ("TempoSync") > 0.5 ? 1 : 0;
        count["reversed"] += values->getDoubleAttribute ("Reverse") > 0.5 ? 1 : 0;
        count["self-oscillating"] += values->getDoubleAttribute ("Feedback") > 0.8 ? 1 : 0;
        count["worn"] +=
            values->getDoubleAttribute ("Noise") > 0.3 && values->getDoubleAttribute ("Flutter") > 0.3 ? 1 : 0;
        count["slapback"] += values->getDoubleAttribute ("TempoSync") < 0.5
                                     && values->getDoubleAttribute ("Delay") < 0.08
                                     && values->getDoubleAttribute ("Feedback") < 0.2
                                 ? 1
                                 : 0;
    }
    for (const auto& [kind, programs] : count)
        EXPECT_GE (programs, 2) << kind;
}
}
