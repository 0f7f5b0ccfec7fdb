#pragma once

#include "framework/core/actions/MeldableAction.h"

#include <memory>
#include <vector>

// Runs a list of actions as one. A member that fails rolls the others back,
// so the whole never stays half done (the rollback's own results are not
// checked: there is nothing better to do with them).
class CompoundAction : public MeldableAction
{
public:
    void add (std::shared_ptr<AbstractAction> member);
    void insert (std::size_t position, std::shared_ptr<AbstractAction> member);
    std::size_t size() const noexcept { return members.size(); }

    bool perform() override;
    bool undo() override;
    bool canMeldWith (const MeldableAction& later) const override;
    void meld (const MeldableAction& later) override;

private:
    std::vector<std::shared_ptr<AbstractAction>> members;
};
