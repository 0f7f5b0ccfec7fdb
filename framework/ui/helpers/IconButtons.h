#pragma once

#include "framework/ui/ukit/SvgPushButton.h"

#include <memory>

// Ready-made icon buttons of the framework's drawings, white, owned by the
// caller.
std::unique_ptr<ukit::SvgPushButton> makeAddButton();
std::unique_ptr<ukit::SvgPushButton> makeFullAddButton();
std::unique_ptr<ukit::SvgPushButton> makeRemoveButton();
std::unique_ptr<ukit::SvgPushButton> makeCloseButton();
std::unique_ptr<ukit::SvgPushButton> makeFullCloseButton();
