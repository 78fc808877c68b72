# Runs one headless script against the real program and checks its output.
#
#   cmake -DBIN=velmora -DSCRIPT=x.vscript -DWORK=dir -P run_script.cmake
#
# The script may name its options and its expected exit status in comment lines:
#   # options: --seed 7 --platform desktop
#   # status: 2
# Each line of the sibling file x.expect must be found, as a piece of text, in a line
# of the output, in the order given; the output lines between are free.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} lines)
set(options "")
set(status 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^# options: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND options ${extra})
  elseif(line MATCHES "^# status: ([0-9]+)$")
    set(status ${CMAKE_MATCH_1})
  endif()
endforeach()

execute_process(
  COMMAND ${BIN} --headless ${SCRIPT} --data-dir ${WORK}/data ${options}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE ${WORK}/output.jsonl "${out}")
if(NOT rc EQUAL status)
  message(FATAL_ERROR "exit status ${rc}, expected ${status}\n${err}\nlast output:\n${out}")
endif()

string(REGEX REPLACE "\\.vscript$" ".expect" expect_file ${SCRIPT})
if(NOT EXISTS ${expect_file})
  return()
endif()
file(STRINGS ${expect_file} wanted ENCODING UTF-8)
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" got "${out}")
set(at 0)
list(LENGTH got total)
foreach(piece IN LISTS wanted)
  if(piece STREQUAL "" OR piece MATCHES "^#")
    continue()
  endif()
  set(found FALSE)
  while(at LESS total)
    list(GET got ${at} line)
    math(EXPR at "${at} + 1")
    string(FIND "${line}" "${piece}" pos)
    if(NOT pos EQUAL -1)
      set(found TRUE)
      break()
    endif()
  endwhile()
  if(NOT found)
    message(FATAL_ERROR "not found in order: ${piece}\nsee ${WORK}/output.jsonl")
  endif()
endforeach()
