#pragma once

#include "framework/ui/commands/CommandButtonBase.h"
#include "framework/ui/commands/CommandButtonImages.h"

// What the partset open and save buttons share: whatever their widget id,
// they send their own command with the partset id as its argument, and
// they never draw the focus colour.
class PartsetButton : public CommandButtonBase
{
public:
    using Drawing = CommandButtonImages::Drawing;

    void invoke() override;

    void setImages (const Drawing& normal, const Drawing& down, const Drawing& over);
    // Leaves the caller's pointers empty.
    void setImages (Drawing&& normal, Drawing&& down, Drawing&& over);

    int getPartsetId() const noexcept { return partsetId; }

    void paint (juce::Graphics& g) override;

protected:
    explicit PartsetButton (int partsetCommand);

    void storePartsetId (int id) noexcept { partsetId = id; }

private:
    int command;
    int partsetId = 0;
    CommandButtonImages images;
};
