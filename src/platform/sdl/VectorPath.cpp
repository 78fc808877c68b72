/*
 * Asks the processor which vector paths it can run and translates paths to names and back. One
 * table serves it all, and its order, plain first, is the order vectorPaths() returns.
 */
#include "platform/sdl/VectorPath.h"

namespace velmora {

namespace {

struct Named {
    VectorPath path;
    const char* name;
};
constexpr Named kNames[] = {
    {VectorPath::Plain, "plain"}, {VectorPath::Avx2, "avx2"}, {VectorPath::Avx512, "avx512"}};

bool runs(VectorPath path) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    switch (path) {
        case VectorPath::Plain:
            return true;
        case VectorPath::Avx2:
            return __builtin_cpu_supports("avx2");
        case VectorPath::Avx512:
            // Every processor with AVX-512 has AVX2; a virtual machine may say otherwise.
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f");
    }
    return false;
#else
    // Without GCC or Clang on x86-64 there is no builtin to ask the processor with, so only the
    // plain path is offered.
    return path == VectorPath::Plain;
#endif
}

}  // namespace

std::vector<VectorPath> vectorPaths() {
    std::vector<VectorPath> paths;
    for (const Named& n : kNames) {
        if (runs(n.path)) paths.push_back(n.path);
    }
    return paths;
}

VectorPath fastestVectorPath() {
    // The list is never empty, since runs() accepts Plain on every build, so back() has an element
    // to give.
    return vectorPaths().back();
}

const char* vectorPathName(VectorPath path) {
    for (const Named& n : kNames) {
        if (n.path == path) return n.name;
    }
    return "?";
}

std::optional<VectorPath> vectorPathNamed(std::string_view name) {
    for (const Named& n : kNames) {
        if (name == n.name) return n.path;
    }
    return std::nullopt;
}

std::optional<VectorPath> chooseVectorPath(const char* wanted) {
    if (!wanted) return fastestVectorPath();
    const auto path = vectorPathNamed(wanted);
    // A known name alone is not enough: "avx512" on a processor with only AVX2 gives nothing, not
    // avx2.
    if (!path || !runs(*path)) return std::nullopt;
    return path;
}

}  // namespace velmora
