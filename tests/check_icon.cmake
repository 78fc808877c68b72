# Writes the game's icon at a few sizes and reads each file's PNG header back; then checks
# that sizes the icon cannot be painted at are refused with status 2 and write nothing.
#
#   cmake -DEXPORTER=velmora_export_icon -DOUT=dir -P check_icon.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(png_size file out_w out_h)
  file(READ ${file} head LIMIT 24 HEX)
  if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452")
    message(FATAL_ERROR "${file} is not a PNG file")
  endif()
  string(SUBSTRING ${head} 32 8 w)
  string(SUBSTRING ${head} 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out_w} ${w} PARENT_SCOPE)
  set(${out_h} ${h} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${EXPORTER} 16 ${OUT}/16.png 192 ${OUT}/192.png 512 ${OUT}/512.png
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the icon export failed with ${status}")
endif()
foreach(size 16 192 512)
  png_size(${OUT}/${size}.png w h)
  if(NOT w EQUAL ${size} OR NOT h EQUAL ${size})
    message(FATAL_ERROR "${size}.png is ${w} x ${h}")
  endif()
endforeach()

# Each case: the arguments, joined by "|".
set(refused "0|${OUT}/bad.png" "-16|${OUT}/bad.png" "16x|${OUT}/bad.png" "4097|${OUT}/bad.png"
    "|${OUT}/bad.png" "16" "16|${OUT}/bad.png|32")
foreach(case IN LISTS refused)
  string(REPLACE "|" ";" args "${case}")
  execute_process(COMMAND ${EXPORTER} ${args} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR err STREQUAL "")
    message(FATAL_ERROR "arguments '${case}': status ${status}, expected 2 and a message")
  endif()
  if(EXISTS ${OUT}/bad.png)
    message(FATAL_ERROR "arguments '${case}' wrote a file")
  endif()
endforeach()

# A folder that does not exist is a failure to write, not a picture silently lost.
execute_process(COMMAND ${EXPORTER} 16 ${OUT}/missing/16.png RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "writing into a missing folder ended with ${status}, expected 1")
endif()
