# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# The section-3 manual pages of man/man3 against the registry of exports
# (list_exports) and against what ormix-manpages writes now:
#   - every export has a page named after it, and every page is an export's;
#   - a page is a family's, whose NAME line lists its exports, its own first,
#     and whose synopsis gives the prototype of each as the registry has it,
#     or a .so request to the family page that lists it;
#   - man --warnings renders each one with nothing on stderr;
#   - the committed pages are, byte for byte, the ones ormix-manpages writes
#     from the header and docs/accuracy.md, and there are no others.
# Then the checks run on copies of the pages with one fault each, every one
# of which they must report, and ormix-manpages on inputs it must refuse.
#
#   cmake -DGENERATOR=[emulator;]ormix-manpages -DLIST_EXPORTS=[emulator;]list_exports
#         -DHEADER=tr1_c99f.h -DACCURACY=docs/accuracy.md -DPAGES=man/man3 -DMAN=man
#         -DWORK=<directory> -P check_pages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/list_differences.cmake)

function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed: ${rc} ${error}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# The registry: each export's page name (the C symbol, or the qualified name
# of a classification function) and its prototype, in prototype_<key>.
run(listing ${LIST_EXPORTS})
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(exports)
foreach(line IN LISTS listing)
  if(NOT line MATCHES "^([^ ]+) ([^ ]+) (.+)$")
    message(FATAL_ERROR "list_exports printed an unreadable line: ${line}")
  endif()
  set(symbol "${CMAKE_MATCH_1}")
  set(page "ormix::math::tr1::${CMAKE_MATCH_2}")
  set(prototype "${CMAKE_MATCH_3}")
  if(NOT symbol MATCHES "^_Z")
    set(page "${symbol}")
  endif()
  list(APPEND exports "${page}")
  string(MAKE_C_IDENTIFIER "${page}" key)
  set(prototype_${key} "${prototype}")
endforeach()

# check_pages(<errors-var> <dir>): the pages of <dir> (named man3) against
# the registry, and as man renders them.
function(check_pages errors_var dir)
  set(errors)
  file(GLOB files LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  set(pages)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "^(.+)\\.3$")
      list(APPEND errors "${file} is not a page of section 3")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    list(APPEND pages "${name}")
    string(MAKE_C_IDENTIFIER "${name}" key)
    if(NOT name IN_LIST exports)
      list(APPEND errors "${file} is the page of no export")
    endif()
    file(READ ${dir}/${file} text)
    if(text MATCHES "^(\\.\\\\\"[^\n]*\n)*\\.so man3/([^\n]+)\\.3\n$")
      set(link_${key} "${CMAKE_MATCH_2}")
      continue()
    endif()
    # A family's page: its title, its NAME line and its synopsis.
    string(TOUPPER "${name}" title)
    string(FIND "${text}" "\n.TH ${title} 3 " at)
    if(at LESS 0)
      list(APPEND errors "${file} has no title line .TH ${title} 3")
    endif()
    if(NOT text MATCHES "\n\\.SH NAME\n([^\n\\]*) \\\\- [^\n]")
      list(APPEND errors "${file} has no NAME line 'names \\- summary'")
      continue()
    endif()
    string(REPLACE ", " ";" listed "${CMAKE_MATCH_1}")
    list(GET listed 0 first)
    if(NOT first STREQUAL name)
      list(APPEND errors "${file}'s NAME line starts with ${first}, not ${name}")
    endif()
    set(listed_${key} "${listed}")
    set(synopsis)
    string(REGEX MATCHALL "\n\\.BI [^\n]*" lines "${text}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^\n\\.BI " "" line "${line}")
      separate_arguments(words UNIX_COMMAND "${line}")
      list(JOIN words "" line)
      string(REGEX REPLACE ";$" "" line "${line}")  # (JOIN keeps the escaped ';')
      list(APPEND synopsis "${line}")
    endforeach()
    foreach(export IN LISTS listed)
      string(MAKE_C_IDENTIFIER "${export}" export_key)
      if(NOT export IN_LIST exports)
        list(APPEND errors "${file}'s NAME line names ${export}, which is no export")
      elseif(NOT prototype_${export_key} IN_LIST synopsis)
        list(APPEND errors "${file}'s synopsis does not give ${prototype_${export_key}}")
      endif()
    endforeach()
  endforeach()

  # Each export's page: its family's, or a .so request to the family page
  # that lists it.
  foreach(export IN LISTS exports)
    string(MAKE_C_IDENTIFIER "${export}" key)
    if(NOT export IN_LIST pages)
      list(APPEND errors "no page for ${export}")
    elseif(DEFINED link_${key})
      string(MAKE_C_IDENTIFIER "${link_${key}}" target_key)
      if(NOT DEFINED listed_${target_key})
        list(APPEND errors "${export}.3 points to man3/${link_${key}}.3, which is no family's page")
      elseif(NOT export IN_LIST listed_${target_key})
        list(APPEND errors "${export}.3 points to man3/${link_${key}}.3, whose NAME line does not list it")
      endif()
    endif()
  endforeach()
  foreach(page IN LISTS pages)
    string(MAKE_C_IDENTIFIER "${page}" key)
    foreach(export IN LISTS listed_${key})
      string(MAKE_C_IDENTIFIER "${export}" export_key)
      if(NOT export STREQUAL page AND export IN_LIST pages AND
         NOT "${link_${export_key}}" STREQUAL page)
        list(APPEND errors "${page}.3 lists ${export}, whose page is not a .so request to it")
      endif()
    endforeach()
  endforeach()

  # As man renders them, from the directory above man3 (where the .so
  # requests lead).
  if(NOT MAN)
    list(APPEND errors "man is not installed (scripts/ensure-packages.sh man-db)")
  else()
    get_filename_component(top ${dir} DIRECTORY)
    foreach(file IN LISTS files)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                              ${MAN} --warnings -l man3/${file}
        WORKING_DIRECTORY ${top} OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings
        RESULT_VARIABLE rc)
      string(STRIP "${warnings}" warnings)
      if(NOT rc EQUAL 0 OR warnings OR NOT rendered MATCHES "\nNAME\n")
        string(REPLACE "\n" " | " warnings "${warnings}")
        list(APPEND errors "man --warnings -l ${file}: status ${rc}: ${warnings}")
      endif()
    endforeach()
  endif()
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

# compare_generated(<errors-var> <dir> <generated>): the same files, the same
# bytes.
function(compare_generated errors_var dir generated)
  set(errors)
  file(GLOB have LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  file(GLOB want LIST_DIRECTORIES false RELATIVE ${generated} ${generated}/*)
  ormix_list_differences(errors have want
    "a page that ormix-manpages does not write" "a page that ormix-manpages writes, missing")
  foreach(file IN LISTS have)
    if(file IN_LIST want)
      file(READ ${dir}/${file} a)
      file(READ ${generated}/${file} b)
      if(NOT a STREQUAL b)
        list(APPEND errors "${file} is not what ormix-manpages writes")
      endif()
    endif()
  endforeach()
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
set(generated ${WORK}/generated/man3)
run(_ ${GENERATOR} ${HEADER} ${ACCURACY} ${generated})

check_pages(errors ${PAGES})
compare_generated(differences ${PAGES} ${generated})
if(differences)
  list(APPEND errors ${differences}
    "(cmake --build <build> --target update-manpages writes them anew)")
endif()
if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "the manual pages of ${PAGES}:\n  ${text}")
endif()
list(LENGTH exports n)
message(STATUS "${n} exports, each with its page, as ormix-manpages writes them")

# page_fault(<name> <file> <find> <replace> <regex>): a copy of the pages
# with <find> in <file> replaced, which the checks must report as <regex>
# says.  An empty <find> removes the file, "+" appends <replace> to it, and a
# <replace> of "=NAME" copies it to NAME.
set(n_faults 0)
function(page_fault name file find replace expected)
  set(copy ${WORK}/faults/${name}/man3)
  file(COPY ${PAGES}/ DESTINATION ${copy})
  if(replace MATCHES "^=(.+)$")
    file(COPY_FILE ${copy}/${file} ${copy}/${CMAKE_MATCH_1})
  elseif(find STREQUAL "")
    file(REMOVE ${copy}/${file})
  else()
    file(READ ${copy}/${file} text)
    if(find STREQUAL "+")
      string(APPEND text "${replace}")
    else()
      string(FIND "${text}" "${find}" at)
      if(at LESS 0)
        message(FATAL_ERROR "fault ${name}: ${file} does not hold '${find}'")
      endif()
      string(REPLACE "${find}" "${replace}" text "${text}")
    endif()
    file(WRITE ${copy}/${file} "${text}")
  endif()
  check_pages(found ${copy})
  compare_generated(differences ${copy} ${generated})
  list(APPEND found ${differences})
  list(JOIN found "\n" found)
  if(NOT found MATCHES "${expected}")
    message(FATAL_ERROR "the fault ${name} in ${copy} went unreported: want '${expected}', got:\n${found}")
  endif()
  math(EXPR n "${n_faults} + 1")
  set(n_faults ${n} PARENT_SCOPE)
endfunction()

page_fault(missing-link ormix_erfcf.3 "" "" "no page for ormix_erfcf")
page_fault(missing-family ormix_erff.3 "" ""
  "ormix_erfcf.3 points to man3/ormix_erff.3, which is no family's page")
page_fault(stray ormix_cbrtf.3 "" "=ormix_cbrtl.3" "ormix_cbrtl.3 is the page of no export")
page_fault(unknown-name ormix_cbrtf.3 [[ormix_cbrtf \- ]] [[ormix_cbrtf, ormix_cbrtl \- ]]
  "names ormix_cbrtl, which is no export")
page_fault(prototype ormix_hypotf.3 [[float " y]] [[double " y]]
  [[synopsis does not give float ormix_hypotf\(float x, float y\)]])
page_fault(title ormix_cbrtf.3 ".TH ORMIX_CBRTF 3" ".TH ORMIX_CBRT 3" "has no title line")
page_fault(roff ormix_cbrtf.3 "+" ".XX\n" "man --warnings -l ormix_cbrtf.3: status 0: .*XX")
page_fault(so-target ormix_erfcf.3 "ormix_erff.3" "ormix_cbrtf.3"
  "ormix_erfcf.3 points to man3/ormix_cbrtf.3, whose NAME line does not list it")
page_fault(edited ormix_cbrtf.3 "Real cube root" "Cube root"
  "ormix_cbrtf.3 is not what ormix-manpages writes")

# input_fault(<name> HEADER|ACCURACY <find> <replace> <regex>): ormix-manpages
# must refuse the input with <find> replaced, with status 2 and one line
# that matches <regex>.
set(n_refusals 0)
function(input_fault name input find replace expected)
  file(READ ${${input}} text)
  string(FIND "${text}" "${find}" at)
  if(at LESS 0)
    message(FATAL_ERROR "input fault ${name}: ${${input}} does not hold '${find}'")
  endif()
  string(REPLACE "${find}" "${replace}" text "${text}")
  get_filename_component(base ${${input}} NAME)
  set(dir ${WORK}/refusals/${name})
  file(WRITE ${dir}/${base} "${text}")
  set(header ${HEADER})
  set(accuracy ${ACCURACY})
  if(input STREQUAL "HEADER")
    set(header ${dir}/${base})
  else()
    set(accuracy ${dir}/${base})
  endif()
  execute_process(COMMAND ${GENERATOR} ${header} ${accuracy} ${dir}/man3
    OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT error MATCHES "^ormix-manpages: [^\n]*${expected}[^\n]*\n$")
    message(FATAL_ERROR "ormix-manpages on ${dir}/${base} (${name}) did not refuse it with "
      "status 2 and a line saying '${expected}': status ${rc}, stderr: ${error}")
  endif()
  math(EXPR n "${n_refusals} + 1")
  set(n_refusals ${n} PARENT_SCOPE)
endfunction()

input_fault(no-errors HEADER " *   ormix_cbrtf   NaN: EDOM */" " */" "lists no errors of ormix_cbrtf")
input_fault(unregistered HEADER "ORMIX_MATH_API float ormix_cbrtf(float x);"
  "ORMIX_MATH_API float ormix_cbrtf(float x);\nORMIX_MATH_API float ormix_cbrtl(float x);"
  "declares ormix_cbrtl, which is not in the registry")
input_fault(undeclared HEADER "ORMIX_MATH_API float ormix_cbrtf(float x);" ""
  "does not declare ormix_cbrtf of the registry")
input_fault(unread-clause HEADER "ormix_cbrtf   NaN: EDOM" "ormix_cbrtf   NaN EDOM"
  "cannot read: NaN EDOM")
input_fault(no-bound ACCURACY "\n| `cbrtf` | 0.5 | the same |\n" "\n" "give cbrtf no bound")

message(STATUS "${n_faults} faulty copies of the pages reported, ${n_refusals} faulty inputs refused")
