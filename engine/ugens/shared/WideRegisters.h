#pragma once

// Whether the processor has eight-float registers (AVX), looked up once as
// the program loads. Loops that use them keep to the same operations on
// each sample as their narrow forms, and to no fused multiply-adds, which
// would round differently.
#ifdef ECHOLITH_NARROW_REGISTERS
// A build that stands for processors without them, so that the narrow forms
// are tested on machines that have them.
inline constexpr bool hasWideRegisters = false;
#else
inline const bool hasWideRegisters = (__builtin_cpu_init(), __builtin_cpu_supports ("avx"));
#endif
