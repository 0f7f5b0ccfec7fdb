#include "standalone/JackLibrary.h"

#include <dlfcn.h>

namespace jacklibrary
{
namespace
{
Kind kindOf (void* library)
{
    if (library == nullptr)
        return Kind::none;
    // PipeWire's libjack is a client of PipeWire's own library, which is in
    // its scope; jackd 2's and JACK 1's know nothing of PipeWire.
    if (dlsym (library, "pw_init") != nullptr)
        return Kind::pipeWire;
    // JACK 1's libjack exports how it finds its servers' folder, jackd 2's
    // does not. Anything else is taken for jackd 2's, whose client must
    // not open without its server.
    if (dlsym (library, "jack_get_tmpdir") != nullptr)
        return Kind::jack1;
    return Kind::jack2;
}

Kind find()
{
    auto* library = dlopen ("libjack.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        library = dlopen ("libjack.so", RTLD_LAZY | RTLD_LOCAL);
    return kindOf (library);
}
}

Kind loaded()
{
    static const Kind kind = find();
    return kind;
}
}
