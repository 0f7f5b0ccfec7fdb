#include "tests/framework/core/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Every test executable runs with HOME and the XDG folders pointed at a
// temporary folder, so no test (nor a processor's log channel or its
// preferences) can touch the real user's files. Tests that need a fresh
// folder of their own still make one.
class IsolatedHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { home = std::make_unique<TemporaryHome>(); }
    void TearDown() override { home.reset(); }

private:
    std::unique_ptr<TemporaryHome> home;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment (new IsolatedHomeEnvironment());
}
