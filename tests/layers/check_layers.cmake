# Each layer of the game compiles against links to the layers below it only, so that an
# include running up a layer, or across to a sibling, does not build. This plays a table of
# includes against the layers' folders of links:
#
#   cmake -DCXX=c++ -DLAYERS=build/layers -DSRC=src -DWORK=dir -P check_layers.cmake
#
# Every header named here needs nothing but the standard library, so a refusal can only be
# the layer's own.
set(cases
  # layer     header                   builds
  "core       screens/Nomes.h          no"
  "core       wordbank/Bank.h          no"
  "platform   runtime/FrameClock.h     no"
  "runtime    core/Text.h              no"
  "wordbank   wheel/SectorTable.h      no"
  "board      screens/Nomes.h          no"
  "screens    wheel/SectorTable.h      no"
  "wheel      board/RoundWords.h       no"
  "art        app/Options.h            no"
  "core       core/Text.h              yes"
  "core       runtime/FrameClock.h     yes"
  "board      wordbank/Bank.h          yes"
  "art        wheel/SectorTable.h      yes"
  "app        screens/Nomes.h          yes")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
foreach(row IN LISTS cases)
  string(REGEX MATCHALL "[^ ]+" fields "${row}")
  list(GET fields 0 layer)
  list(GET fields 1 header)
  list(GET fields 2 builds)
  set(probe "${WORK}/${layer}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only "-I${LAYERS}/${layer}" "${probe}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(builds STREQUAL "yes" AND NOT rc EQUAL 0)
    string(APPEND failures "${layer} cannot include ${header}, which it may:\n${err}\n")
  elseif(builds STREQUAL "no" AND rc EQUAL 0)
    string(APPEND failures "${layer} includes ${header}, which lies above it or beside it\n")
  elseif(builds STREQUAL "no" AND NOT err MATCHES "${header}: No such file")
    string(APPEND failures "${layer} refused ${header} for another reason:\n${err}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
