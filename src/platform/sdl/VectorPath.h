#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

// The processor's vector instructions that the off-screen drawing may use: only the plain
// code, AVX2's eight-wide gathers, or AVX-512's sixteen-wide ones. Every path draws the same
// pixels; they differ only in speed, and each is measured on its own.
enum class VectorPath { Plain, Avx2, Avx512 };

// The paths this processor can run, plain first and fastest last.
std::vector<VectorPath> vectorPaths();
VectorPath fastestVectorPath();

// "plain", "avx2", "avx512": the names the benchmarks and VELMORA_VECTOR use.
const char* vectorPathName(VectorPath path);
std::optional<VectorPath> vectorPathNamed(std::string_view name);

// The path a run asks for by name (null: none asked, the fastest), or nothing when the
// name is unknown or this processor cannot run that path: a measurement must never quietly
// measure another path than the one it names.
std::optional<VectorPath> chooseVectorPath(const char* wanted);

}  // namespace velmora
