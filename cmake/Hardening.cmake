# Debian's hardening flags for every target of the desktop build, as a Debian package build
# gives them: the stack protector, _FORTIFY_SOURCE's checked string and memory calls, format
# checks, and a relocation table made read-only at start (RELRO with BIND_NOW). Taken from
# dpkg-buildflags where it is there (with hardening=+all, which adds BIND_NOW), so the game
# follows what the distribution asks; the same flags written out elsewhere. Only the hardening
# flags are taken: the optimisation and debug flags stay the build type's.
option(VELMORA_HARDENING "build with Debian's hardening flags" ON)
if(NOT VELMORA_HARDENING)
  return()
endif()

set(velmora_harden_compile -fstack-protector-strong -Wformat -Werror=format-security)
set(velmora_harden_defines -D_FORTIFY_SOURCE=2)
set(velmora_harden_link -Wl,-z,relro -Wl,-z,now)

find_program(VELMORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(VELMORA_DPKG_BUILDFLAGS)
  foreach(kind CXXFLAGS CPPFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${VELMORA_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      continue()
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "CXXFLAGS")
      list(FILTER flags INCLUDE REGEX "^-(fstack-|fcf-protection|W(error=)?format)")
      set(velmora_harden_compile ${flags})
    elseif(kind STREQUAL "CPPFLAGS")
      list(FILTER flags INCLUDE REGEX "^-D_FORTIFY_SOURCE")
      set(velmora_harden_defines ${flags})
    else()
      list(FILTER flags INCLUDE REGEX "^-Wl,-z,")
      set(velmora_harden_link ${flags})
    endif()
  endforeach()
endif()

add_compile_options(${velmora_harden_compile})
# _FORTIFY_SOURCE checks only what the optimiser can see; unoptimised it only warns.
foreach(define ${velmora_harden_defines})
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:${define}>)
endforeach()
add_link_options(${velmora_harden_link})
message(STATUS "hardening: ${velmora_harden_compile} ${velmora_harden_defines} ${velmora_harden_link}")
