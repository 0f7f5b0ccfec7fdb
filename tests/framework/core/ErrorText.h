#pragma once

#include <stdexcept>
#include <string>

// The text of the std::runtime_error that the action throws, or
// "(no error)", so that tests compare error texts in one expression.
template <typename Action>
std::string errorOf (Action&& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "(no error)";
}
