/*
 * Puts the packed resource files into the program at build time and hands them out as a table of
 * names and address ranges. The macro makes the assembler copy a file between two symbols and
 * declares these to C++; the table then pairs them with the file's name. No file is opened when
 * the program runs.
 */
#include "resources/EmbeddedPackages.h"

// Each package's bytes go straight into read-only data with a start and an
// end symbol; the build passes the folder holding the packed files.
#define ECHOLITH_EMBED_PACKAGE(symbol, fileName)                                                                       \
    asm(".section .rodata\n"                                                                                           \
        ".balign 16\n"                                                                                                 \
        ".globl " #symbol "_start\n"                                                                                   \
        ".hidden " #symbol "_start\n" #symbol "_start:\n"                                                              \
        ".incbin \"" ECHOLITH_PACKAGE_DIR "/" fileName "\"\n"                                                          \
        ".globl " #symbol "_end\n"                                                                                     \
        ".hidden " #symbol "_end\n" #symbol "_end:\n"                                                                  \
        ".previous\n");                                                                                                \
    extern "C" const std::uint8_t symbol##_start[];                                                                    \
    extern "C" const std::uint8_t symbol##_end[];

// Each symbol stem used here must return in the table below with _start and _end added.
ECHOLITH_EMBED_PACKAGE (echolith_framework_bpk, "framework.bpk")
ECHOLITH_EMBED_PACKAGE (echolith_plugin_bpk, "plugin.bpk")
ECHOLITH_EMBED_PACKAGE (echolith_linux32_bpk, "linux32.bpk")

const std::vector<EmbeddedPackage>& embeddedPackages()
{
    // Built on the first call. A package's size is end - start, with no terminating zero added;
    // the order is the loading order the header promises.
    static const std::vector<EmbeddedPackage> packages {
        { "framework.bpk", echolith_framework_bpk_start, echolith_framework_bpk_end },
        { "plugin.bpk", echolith_plugin_bpk_start, echolith_plugin_bpk_end },
        { "linux32.bpk", echolith_linux32_bpk_start, echolith_linux32_bpk_end },
    };
    // The table is static, so the reference stays valid after the call.
    return packages;
}
