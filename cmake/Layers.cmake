# The game's layers, each a library of its own that sees only the layers below it, so an
# include that runs up a layer does not build. Each layer compiles against a folder of links
# to the layers it may use, in place of the whole of src/.
#
#   platform  services and their back ends      runtime  objects, screens, the frame
#   core      the game state and text helpers   wordbank the settings file and the draw
#   wheel, board, screens   the game's screens  art      sprites, sounds, fonts, looks
#   app       the program
get_filename_component(VELMORA_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VELMORA_LAYERS platform runtime core wordbank wheel board screens art app)
set(velmora_below_platform "")
set(velmora_below_runtime platform)
set(velmora_below_core runtime platform)
set(velmora_below_wordbank core runtime platform)
set(velmora_below_wheel wordbank core runtime platform)
set(velmora_below_board wordbank core runtime platform)
set(velmora_below_screens wordbank core runtime platform)
set(velmora_below_art wheel wordbank core runtime platform)
set(velmora_below_app art screens board wheel wordbank core runtime platform)

# velmora_add_layers(SOURCES files... BASE target OPTIONS flags... [UP_TO layer])
# Makes velmora_<layer> for every layer from the sources under src/<layer>/, each linking
# BASE (the libraries, definitions and outside headers every layer uses), and velmora_lib,
# the whole game for the programs, tests and tools, which may include any layer. UP_TO
# stops at a layer and its own, for a build that needs only the bottom of the game.
function(velmora_add_layers)
  cmake_parse_arguments(A "" "BASE;UP_TO" "SOURCES;OPTIONS" ${ARGN})
  set(layers ${VELMORA_LAYERS})
  set(top app)
  if(A_UP_TO)
    set(layers ${A_UP_TO} ${velmora_below_${A_UP_TO}})
    set(top ${A_UP_TO})
  endif()
  foreach(layer IN LISTS layers)
    set(sources ${A_SOURCES})
    list(FILTER sources INCLUDE REGEX "/src/${layer}/")
    set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}")
    foreach(seen IN ITEMS ${layer} ${velmora_below_${layer}})
      file(CREATE_LINK "${VELMORA_ROOT}/src/${seen}" "${root}/${seen}" SYMBOLIC)
    endforeach()
    add_library(velmora_${layer} STATIC ${sources})
    target_include_directories(velmora_${layer} PRIVATE "${root}")
    target_link_libraries(velmora_${layer} PUBLIC ${A_BASE})
    foreach(below IN LISTS velmora_below_${layer})
      target_link_libraries(velmora_${layer} PUBLIC velmora_${below})
    endforeach()
    target_compile_options(velmora_${layer} PRIVATE ${A_OPTIONS})
  endforeach()
  add_library(velmora_lib INTERFACE)
  target_include_directories(velmora_lib INTERFACE "${VELMORA_ROOT}/src")
  target_link_libraries(velmora_lib INTERFACE velmora_${top})
endfunction()
