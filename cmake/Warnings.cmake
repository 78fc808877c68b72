# The warnings of the game's own code (VELMORA_WARNINGS, given to every target of ours).
#
# They are errors in the developers' builds and in CI, so nothing new slips in. A build
# type that a packager picks (Release, MinSizeRel, or the None of Debian's tools) is built
# by whatever compiler the distribution ships, whose new warnings must not break the
# package: there they stay warnings unless VELMORA_WERROR is set. The Release check among
# the tests sets it, so Release stays as clean as the rest.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|None)$")
  set(velmora_werror_default OFF)
else()
  set(velmora_werror_default ON)
endif()
option(VELMORA_WERROR "treat warnings in the game's code as errors" ${velmora_werror_default})

set(VELMORA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(VELMORA_WERROR)
  list(APPEND VELMORA_WARNINGS -Werror)
endif()

# GCC 12 at -O3 inlines std::string's concatenation far enough to see a memcpy whose
# ranges it believes may overlap, which they never do (a known false report, gone in
# GCC 13). Only the -O3 build of that compiler loses the check.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VELMORA_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()
