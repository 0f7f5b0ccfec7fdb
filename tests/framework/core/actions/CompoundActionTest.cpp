/*
 * Checks that a compound action works as a unit: it performs its members in order, undoes them in
 * reverse, and rolls back the finished ones when a member fails. The members write each call to a
 * shared journal, so a test compares the exact sequence of calls. Melding is checked with real
 * parameter actions on a changer that remembers the last value written.
 */
#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/actions/CompoundAction.h"
#include "framework/core/actions/ParameterActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Appends "p<name>" or "u<name>" to a shared journal, failing where told.
class JournalAction : public AbstractAction
{
public:
    JournalAction (std::vector<std::string>& journalToUse, std::string actionName)
        : journal (journalToUse),
          name (std::move (actionName))
    {
    }

    // The entry is written before the result is returned, so a failing member shows up in the
    // journal too.
    bool perform() override
    {
        journal.push_back ("p" + name);
        return ! failPerform;
    }
    bool undo() override
    {
        journal.push_back ("u" + name);
        return ! failUndo;
    }

    std::vector<std::string>& journal;
    std::string name;
    bool failPerform = false;
    bool failUndo = false;
};

class CountingChanger : public ParameterChanger
{
public:
    void setParameterNotifyingHost (int, float normalized) override { last = normalized; }
    void beginParameterChangeGesture (int) override {}
    void endParameterChangeGesture (int) override {}
    void setParameterValue (int, int, float) override {}
    // Starts outside the range of normalized values, so an untouched changer cannot be mistaken
    // for one that was written to.
    float last = -1.0f;
};

struct CompoundFixture
{
    std::vector<std::string> journal;
    // The same objects that the compound holds, kept here under their own type so that a test can
    // set the failure flags after adding them.
    std::vector<std::shared_ptr<JournalAction>> members;
    CompoundAction compound;

    CompoundFixture()
    {
        for (const char* name : { "1", "2", "3" })
        {
            members.push_back (std::make_shared<JournalAction> (journal, name));
            compound.add (members.back());
        }
    }
};
}

TEST (CompoundAction, FailedPerformUndoesTheMembersBeforeIt)
{
    CompoundFixture f;
    f.members[1]->failPerform = true;
    EXPECT_FALSE (f.compound.perform());
    // Member 2 fails, so only member 1 is undone; the failing member is not undone itself and
    // member 3 never runs.
    EXPECT_EQ (f.journal, (std::vector<std::string> { "p1", "p2", "u1" }));
}

TEST (CompoundAction, FailedUndoPerformsAgainTheMembersAlreadyUndone)
{
    CompoundFixture f;
    f.members[1]->failUndo = true;
    EXPECT_FALSE (f.compound.undo());
    // Undo starts at the last member. When member 2 fails, member 3 is performed again and member
    // 1 has not been touched.
    EXPECT_EQ (f.journal, (std::vector<std::string> { "u3", "u2", "p3" }));
}

TEST (CompoundAction, EmptyCompoundSucceeds)
{
    CompoundAction empty;
    EXPECT_TRUE (empty.perform());
    EXPECT_TRUE (empty.undo());
    EXPECT_TRUE (empty.canMeldWith (CompoundAction()));
}

TEST (CompoundAction, MeldsMemberByMemberOnlyWhenShapesMatch)
{
    CountingChanger changer;
    // Builds two members, one for the given parameter and one for parameter 7, so that two
    // compounds can differ in the first member alone.
    auto makeCompound = [&changer] (float before, float after, int firstIndex)
    {
        auto compound = std::make_shared<CompoundAction>();
        compound->add (std::shared_ptr<AbstractAction> (makeParamChangeAction (changer, firstIndex, before, after)));
        compound->add (std::shared_ptr<AbstractAction> (makeParamChangeAction (changer, 7, before, after)));
        return compound;
    };

    auto first = makeCompound (0.1f, 0.2f, 3);
    EXPECT_FALSE (first->canMeldWith (*makeCompound (0.2f, 0.3f, 4)));

    CompoundAction shorter;
    // Two members against none: a different count rules out melding.
    EXPECT_FALSE (first->canMeldWith (shorter));

    auto later = makeCompound (0.2f, 0.6f, 3);
    ASSERT_TRUE (first->canMeldWith (*later));
    // Each member keeps its own old value and takes the later new one, so perform writes 0.6 and
    // undo goes back to 0.1.
    first->meld (*later);
    first->perform();
    EXPECT_FLOAT_EQ (changer.last, 0.6f);
    first->undo();
    EXPECT_FLOAT_EQ (changer.last, 0.1f);
}
