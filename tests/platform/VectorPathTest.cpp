// A run may ask for one of the processor's vector paths by name, to measure it; a name that
// is unknown, or a path this processor cannot run, must be refused rather than run.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/VectorPath.h"

namespace velmora {
namespace {

bool runsHere(VectorPath path) {
    const auto paths = vectorPaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

TEST(VectorPath, ARunGetsThePathItNamesOrNone) {
    EXPECT_EQ(vectorPaths().front(), VectorPath::Plain);
    EXPECT_EQ(chooseVectorPath(nullptr), fastestVectorPath());
    for (const VectorPath path : {VectorPath::Plain, VectorPath::Avx2, VectorPath::Avx512}) {
        const auto chosen = chooseVectorPath(vectorPathName(path));
        if (runsHere(path)) {
            EXPECT_EQ(chosen, path) << vectorPathName(path);
        } else {
            EXPECT_FALSE(chosen) << vectorPathName(path) << " is not a path of this processor";
        }
    }
    for (const char* unknown : {"", "AVX2", "sse2", "avx", "plain "}) {
        EXPECT_FALSE(chooseVectorPath(unknown)) << '"' << unknown << '"';
    }
}

}  // namespace
}  // namespace velmora
