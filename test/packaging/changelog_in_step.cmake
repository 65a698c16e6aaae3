# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# debian/changelog's top entry against CHANGELOG.md's latest release: the
# upstream part of the Debian version (no epoch, no Debian revision) is the
# version, the date of the trailer line is the release's date, and its day of
# the week is that date's (dpkg and lintian reject a wrong one).  The date
# matters: through SOURCE_DATE_EPOCH it dates every file in the packages.
# The check is then run on copies with the version, the date and the day of
# the week changed, each of which it must report.
#   cmake -DSOURCE= -P changelog_in_step.cmake

# Appends to <errors_var> what disagrees between the two texts.
function(ormix_check_changelogs errors_var debian markdown)
  set(errors)
  if(NOT debian MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) ")
    list(APPEND errors "debian/changelog: no 'package (version)' first line")
  endif()
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
  # The trailer of the top entry: " -- name <address>  Day, DD Mon YYYY hh:mm:ss +zzzz".
  if(NOT debian MATCHES "\n -- [^\n]*>  ([A-Z][a-z][a-z]), ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    list(APPEND errors "debian/changelog: no trailer line with a date")
  endif()
  set(weekday ${CMAKE_MATCH_1})
  set(day ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_4})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_3}" month)
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month 0${month})
  endif()
  if(day MATCHES "^[0-9]$")
    set(day 0${day})
  endif()
  # The latest release: the first "## X.Y.Z - YYYY-MM-DD" heading ("##
  # Unreleased" above it is not one).
  if(NOT markdown MATCHES "\n## ([0-9]+\\.[0-9]+\\.[0-9]+) - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\n")
    list(APPEND errors "CHANGELOG.md: no '## X.Y.Z - YYYY-MM-DD' heading")
  endif()
  set(release ${CMAKE_MATCH_1})
  set(release_date ${CMAKE_MATCH_2})
  if(errors)
    set(${errors_var} "${errors}" PARENT_SCOPE)
    return()
  endif()

  if(NOT upstream STREQUAL release)
    list(APPEND errors "version: debian/changelog's ${upstream}, CHANGELOG.md's ${release}")
  endif()
  if(NOT "${year}-${month}-${day}" STREQUAL release_date)
    list(APPEND errors "date: debian/changelog's ${year}-${month}-${day}, CHANGELOG.md's ${release_date}")
  endif()
  # Day of the week of year-month-day (Sakamoto's method, 0 for Sunday).
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR m "${month}")  # without the leading zero
  math(EXPR i "${m} - 1")
  list(GET offsets ${i} offset)
  set(y ${year})
  if(m LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR d "${day}")
  math(EXPR dow "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  list(GET weekdays ${dow} want_weekday)
  if(NOT weekday STREQUAL want_weekday)
    list(APPEND errors "weekday: debian/changelog says ${weekday}, ${year}-${month}-${day} is a ${want_weekday}")
  endif()
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE}/debian/changelog debian)
file(READ ${SOURCE}/CHANGELOG.md markdown)
ormix_check_changelogs(errors "${debian}" "${markdown}")
if(errors)
  list(JOIN errors "\n  " errors)
  message(FATAL_ERROR "debian/changelog and CHANGELOG.md disagree:\n  ${errors}\n"
    "(the top entry of debian/changelog must be CHANGELOG.md's latest release, with its date)")
endif()

# The check itself: each change must be reported, as the one error it is.
string(REGEX MATCH "\n## ([0-9.]+) - ([0-9-]+)\n" _ "${markdown}")
set(release ${CMAKE_MATCH_1})
set(release_date ${CMAKE_MATCH_2})
string(REGEX MATCH ">  ([A-Z][a-z][a-z]), " _ "${debian}")
set(weekday ${CMAKE_MATCH_1})
set(other_weekday Mon)
if(weekday STREQUAL "Mon")
  set(other_weekday Tue)
endif()
string(REGEX MATCH "^(.*\\.)([0-9]+)$" _ "${release}")
math(EXPR next_patch "${CMAKE_MATCH_2} + 1")
string(REPLACE "\n## ${release} - " "\n## ${CMAKE_MATCH_1}${next_patch} - " markdown_version
       "${markdown}")
string(REPLACE "\n## ${release} - ${release_date}\n" "\n## ${release} - 1999-01-01\n"
       markdown_date "${markdown}")
string(REPLACE ">  ${weekday}, " ">  ${other_weekday}, " debian_weekday "${debian}")
foreach(case IN ITEMS "version;debian;markdown_version" "date;debian;markdown_date"
                      "weekday;debian_weekday;markdown")
  list(GET case 0 want)
  list(GET case 1 d)
  list(GET case 2 m)
  ormix_check_changelogs(errors "${${d}}" "${${m}}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "^${want}: ")
    message(FATAL_ERROR "with the ${want} changed the check reports '${errors}', want a '${want}:' error")
  endif()
endforeach()
message(STATUS "debian/changelog's top entry is CHANGELOG.md's ${release} of ${release_date}")
