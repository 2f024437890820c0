// FuzzCheck.h -- the targets' invariant check: names the broken condition, then traps like a crash.
#pragma once
#include <cstdio>

// Each check reports its own line: the optimiser merges bare traps, which would all point at one.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            __builtin_trap();                                                                        \
        }                                                                                            \
    } while (0)
