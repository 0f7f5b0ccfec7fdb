/*
 * Checks the parser that turns drag text into an origin and a list of entries, and that it yields
 * no value for text that departs from the format.
 */
#include "framework/editor/presetmanager/PresetDrag.h"

#include <gtest/gtest.h>

TEST (PresetDrag, ReadsTheViewsDragText)
{
    // After the origin line come pairs of lines, a URL and an action. "move" leaves copyOnly false
    // and "copy" sets it.
    const auto drag = PresetDrag::parse ("[User]/Pads\n[User]/Pads/Warm.xml\nmove\n[Fact]/3\ncopy\n");
    ASSERT_TRUE (drag.has_value());
    EXPECT_EQ (drag->origin, "[User]/Pads");
    ASSERT_EQ (drag->entries.size(), 2u);
    EXPECT_EQ (drag->entries[0].url, "[User]/Pads/Warm.xml");
    EXPECT_FALSE (drag->entries[0].copyOnly);
    EXPECT_EQ (drag->entries[1].url, "[Fact]/3");
    EXPECT_TRUE (drag->entries[1].copyOnly);
}

TEST (PresetDrag, AnyOtherTextIsNoPresetDrag)
{
    // One deviation at a time: no entries, a missing final newline, a URL without an action, an
    // unknown or capitalised action, an empty URL, a bare root, a URL with another prefix or none,
    // and a surplus blank line.
    for (const auto* text : {
             "",
             "[User]\n",
             "[User]\n[User]/a.xml\nmove",
             "[User]\n[User]/a.xml\n",
             "[User]\n[User]/a.xml\nsteal\n",
             "[User]\n[User]/a.xml\nMove\n",
             "[User]\n\nmove\n",
             "[User]\n[User]\nmove\n",
             "[User]\n/etc/passwd\nmove\n",
             "[User]\n../x.xml\nmove\n",
             "[User]\n[Ctgr]/Pads\nmove\n",
             "[User]\n[Part]/Group/a.xml\nmove\n",
             "[User]\n[User]/a.xml\nmove\n\n",
             "[User]\n[User]/a.xml\nmove\n[User]/b.xml\n",
             "some text someone drags\n",
         })
        EXPECT_FALSE (PresetDrag::parse (text).has_value()) << text;
}
