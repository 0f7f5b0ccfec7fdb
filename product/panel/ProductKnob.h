#pragma once

#include "framework/ui/controls/WexRotary.h"

#include <memory>

// The panel's knob: the product's filmstrips at four sizes, a caption under
// the knob and the value under the caption, 48 x 70 in all.
//
// Message thread only.
class ProductKnob : public WexRotary
{
public:
    static constexpr int typeId = 1;

    ProductKnob();

    static std::unique_ptr<Widget> create();
};
