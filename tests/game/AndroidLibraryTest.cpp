// The game as the shared library SDL's Android activity loads: every symbol resolves at load time
// and its entry point is the real program's.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/Harness.h"

#ifdef BRICKFIRE_ANDROID_LIB
TEST(AndroidLibrary, LoadsWithEverySymbolAndItsEntryPointAnswersVersion) {
    void* lib = ::dlopen(BRICKFIRE_ANDROID_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(::dlsym(lib, "main"));
    ASSERT_NE(entry, nullptr) << "no main to rename to SDL_main";

    testing_support::TempDir dir;
    const auto out = dir / "stdout.txt";
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 1);
    ::close(fd);
    char name[] = "brickfire", version[] = "--version";
    char* argv[] = {name, version, nullptr};
    const int status = entry(2, argv);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing_support::readText(out), "brickfire 1.48\n");
    ::dlclose(lib);
}
#else
TEST(AndroidLibrary, IsBuilt) { FAIL() << "configured with BRICKFIRE_ANDROID_LIB=OFF"; }
#endif
