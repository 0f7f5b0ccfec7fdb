# The product's platform is 32-bit x86. There, x87 excess precision changes
# "round to single precision, then truncate" results, so SSE maths is required.
include(CheckCXXSourceCompiles)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS}")
    check_cxx_source_compiles("
        #if !defined(__SSE2_MATH__)
        #error no SSE maths
        #endif
        int main() { return 0; }" ECHOLITH_HAS_SSE_MATH)
    unset(CMAKE_REQUIRED_FLAGS)
    if(NOT ECHOLITH_HAS_SSE_MATH)
        message(FATAL_ERROR "32-bit builds need -msse2 -mfpmath=sse: use cmake/toolchain-i386.cmake")
    endif()
endif()
