# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.21)
# The section-1 page of one tool, written by help2man from its --help and
# --version.  Each entry "TITLE=ARGS" of SECTIONS adds a section TITLE that
# holds, as it is printed, what `TOOL ARGS` writes (ormix-math's ACCURACY
# SUBCOMMAND: `ormix-math accuracy --help`).  help2man runs a wrapper script
# named after the tool, which runs the tool through EMULATOR in a cross
# build.  INCLUDE is a help2man include file of further sections.  help2man
# dates the page by SOURCE_DATE_EPOCH where that is set.
#   cmake -DHELP2MAN=help2man -DTOOL=path -DEMULATOR=[emulator] -DNAME=ormix-math
#         -DSUMMARY=text [-DSECTIONS=TITLE=ARGS;...] [-DINCLUDE=file] -DWORK=dir
#         -DOUTPUT=ormix-math.1 -P help2man.cmake
# Fails, naming the step, when a run fails or the page is not written.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)

# The wrapper: every word quoted for the shell.
set(command)
foreach(word IN LISTS EMULATOR ITEMS ${TOOL})
  string(REPLACE "'" "'\\''" word "${word}")
  string(APPEND command "'${word}' ")
endforeach()
set(wrapper ${WORK}/bin/${NAME})
file(WRITE ${wrapper} "#!/bin/sh\nexec ${command}\"$@\"\n")
file(CHMOD ${wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The extra sections, as roff in no-fill mode: backslashes and minus signs
# escaped, a line that would start a request guarded.
set(include_args)
if(INCLUDE)
  list(APPEND include_args --include=${INCLUDE})
endif()
if(SECTIONS)
  set(include ${WORK}/sections.h2m)
  file(WRITE ${include} "")
  foreach(section IN LISTS SECTIONS)
    if(NOT section MATCHES "^([^=]+)=(.+)$")
      message(FATAL_ERROR "help2man.cmake: a section '${section}' is not TITLE=ARGS")
    endif()
    set(title "${CMAKE_MATCH_1}")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_2}")
    execute_process(COMMAND ${wrapper} ${args} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR text STREQUAL "")
      message(FATAL_ERROR "help2man.cmake: ${NAME} ${CMAKE_MATCH_2} failed (${rc})")
    endif()
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    file(APPEND ${include} "[${title}]\n.nf\n${text}.fi\n")
  endforeach()
  list(APPEND include_args --include=${include})
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${HELP2MAN} --no-info --section=1
          --name=${SUMMARY} ${include_args} --output=${OUTPUT}.tmp ${wrapper}
  RESULT_VARIABLE rc ERROR_VARIABLE error)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUTPUT}.tmp)
  message(FATAL_ERROR "help2man.cmake: help2man ${NAME} failed (${rc}): ${error}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
