/*
 * Overrides environment variables for the length of a scope: both changing calls first record the
 * variable's original state in one map, and the destructor puts back what the map holds.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets and clears environment variables of this process, and gives each
// the value it had back when the object goes.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;

    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved)
        {
            if (value)
                setenv (name.c_str(), value->c_str(), 1);
            else
                unsetenv (name.c_str());
        }
    }

    void set (const std::string& name, const std::string& value)
    {
        save (name);
        setenv (name.c_str(), value.c_str(), 1);
    }

    void clear (const std::string& name)
    {
        save (name);
        unsetenv (name.c_str());
    }

private:
    void save (const std::string& name)
    {
        // Only the first change of a name is recorded: after A is set to 1 and then to 2, the map
        // still holds what A was before both.
        if (saved.count (name) != 0)
            return;
        const char* value = std::getenv (name.c_str());
        // An absent variable is kept as nullopt, apart from an empty one, so that the destructor
        // unsets it.
        saved[name] = value != nullptr ? std::optional<std::string> (value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved;

    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;
};
