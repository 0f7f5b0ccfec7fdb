# Builds the tree for 32-bit x86 on an amd64 Debian machine with multilib.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# 64-bit file offsets: without them readdir fails with EOVERFLOW under QEMU
# on a 64-bit kernel (ext4 hands out 64-bit directory cookies there), so no
# folder could be listed or deleted.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Some amd64 kernels are built without 32-bit emulation; tests then run under
# QEMU's user-mode emulator, which executes the same binaries.
find_program(ECHOLITH_QEMU_I386 qemu-i386)
if(ECHOLITH_QEMU_I386)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ECHOLITH_QEMU_I386})
endif()
