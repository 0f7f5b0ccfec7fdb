// The program's entry point, kept out of the standalone library so that
// the tests, which link that library, keep their own.
#include "standalone/AppClass.h"

namespace
{
juce::JUCEApplicationBase* createAppClass()
{
    return new AppClass();
}
}

int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createAppClass;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
