# SPDX-License-Identifier: MIT
cmake_policy(VERSION 3.25)
# Table of invocations of ormix-math, and of the options of ormix-compare and
# ormix-digest: exit status and what stdout or stderr show.
#   cmake -DTOOL=path/to/ormix-math -DCOMPARE=path/to/ormix-compare
#         -DDIGEST=path/to/ormix-digest -DLIBRARY=path/to/the/library
#         -DPTY_RUN=path/to/pty_run -DFLAGS_ONLY=path/to/ormix_compare_fixture
#         [-DFOREIGN=path/to/a/library/exporting/none/of/ours]
#         -DVERSION=x.y.z -DWORK=dir -P cli_test.cmake

set(failures 0)

# `text` with the characters a regex reads as operators escaped, in `out`.
function(regex_quote out text)
  string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" quoted "${text}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# run(<exit status> <regex on stdout> <regex on stderr> <argument>...)
# An empty regex means "must be empty".  TOOL is the tool run.  When set,
# run_env (VAR=VALUE...) is the tool's environment on top of ours, and
# run_stdout a file that takes stdout in place of the regex check.
function(run rc out_re err_re)
  set(command ${TOOL} ${ARGN})
  if(run_env)
    set(command ${CMAKE_COMMAND} -E env ${run_env} ${command})
  endif()
  if(run_stdout)
    set(stdout_to OUTPUT_FILE ${run_stdout})
  else()
    set(stdout_to OUTPUT_VARIABLE got_out)
  endif()
  execute_process(COMMAND ${command} ${stdout_to}
    RESULT_VARIABLE got_rc ERROR_VARIABLE got_err TIMEOUT 600)
  set(ok TRUE)
  if(NOT got_rc STREQUAL rc)
    set(ok FALSE)
  endif()
  foreach(stream out err)
    if("${${stream}_re}" STREQUAL "")
      if(NOT "${got_${stream}}" STREQUAL "")
        set(ok FALSE)
      endif()
    elseif(NOT "${got_${stream}}" MATCHES "${${stream}_re}")
      set(ok FALSE)
    endif()
  endforeach()
  if(NOT ok)
    get_filename_component(name ${TOOL} NAME)
    message(SEND_ERROR "${name} ${ARGN}: status ${got_rc} (want ${rc})\n"
      "stdout: ${got_out}\nstderr: ${got_err}")
  endif()
endfunction()

# Every tool and subcommand: --help and -h print the usage on stdout, with
# status 0, and --version the version line, as help2man reads them; an
# unknown option gets one line on stderr and status 2.
function(check_options name tool)
  set(TOOL ${tool})
  string(REGEX REPLACE " .*" "" program "${name}")
  foreach(help --help -h)
    run(0 "^Usage: ${name} [^\n]*\n.*\n  -h, --help +this help\n" "" ${ARGN} ${help})
  endforeach()
  run(0 "^${program} \\(libormix_math_c99f\\) ${VERSION}\n$" "" ${ARGN} --version)
  foreach(bad --frob -x)
    run(2 "" "^${name}: unknown option '${bad}' \\(try --help\\)\n$" ${ARGN} ${bad})
  endforeach()
endfunction()
check_options(ormix-math ${TOOL})
check_options("ormix-math accuracy" ${TOOL} accuracy)
check_options(ormix-compare ${COMPARE})
check_options(ormix-digest ${DIGEST})

# ormix-compare and ormix-digest take their options before, between or after
# the other words, the value after '=' or as the next word.
block()
set(TOOL ${COMPARE})
run(0 "^identical: [0-9]+ evaluations of [0-9]+ exports in 1 environments compared \\(results, errno and flags\\)\n$" ""
    --step=65521 ${LIBRARY} --default-env ${LIBRARY})
run(0 "^identical: [0-9]+ evaluations of 2 exports in 3 environments compared " ""
    --step 1048573 --directed --only erff,lgammaf ${LIBRARY} ${LIBRARY})
# Equal results and errno, more flags (from a register it was not given).
run(1 "errno=0 flags=none vs [^\n]* errno=0 flags=[a-z|]+\n.*DIFFER to-nearest copysignf: "
    "" --default-env --step 65521 --only copysignf ${LIBRARY} ${FLAGS_ONLY})
run(2 "" "^ormix-compare: --only: no export named 'erf' \\(ormix-math --list names them\\)\n$"
    --only erff,erf ${LIBRARY} ${LIBRARY})
run(2 "" "^ormix-compare: --default-env and --directed exclude each other\n$"
    --directed --default-env ${LIBRARY} ${LIBRARY})
run(2 "" "^ormix-compare: --step needs a positive count\n$" ${LIBRARY} ${LIBRARY} --step)
run(2 "" "^ormix-compare: --step needs a positive count\n$" --step 0 ${LIBRARY} ${LIBRARY})
run(2 "" "^ormix-compare: needs two libraries, LIB_A and LIB_B \\(try --help\\)\n$" ${LIBRARY})
run(2 "" "^ormix-compare: one library too many: x\n$" ${LIBRARY} ${LIBRARY} x)
# A library that exports none of the functions is no build of this one: one
# line and status 2, on either side.  One that lacks some is compared on the
# rest, each missing export named, with status 1.
if(FOREIGN)
  regex_quote(foreign "${FOREIGN}")
  foreach(pair "${FOREIGN};${LIBRARY}" "${LIBRARY};${FOREIGN}")
    run(2 "" "^ormix-compare: ${foreign} exports none of the library's functions\n$"
        --default-env --step 65521 ${pair})
  endforeach()
else()
  message(STATUS "no libm.so.6 found: ormix-compare's refusal of a foreign library is not tested")
endif()
regex_quote(flags_only "${FLAGS_ONLY}")
run(1 "\ndifferences found: [0-9]+ evaluations of 1 exports in 1 environments "
    "^(ormix-compare: ${flags_only} does not export [^\n]+\n)+$"
    --default-env --step 65521 ${LIBRARY} ${FLAGS_ONLY})
set(TOOL ${DIGEST})
set(first_erff "^0  erff\\(0x0p\\+0\\)  ->  [^\n]*\n1  erff\\(0x1p-141\\)  ->  [^\n]*\n$")
run(0 "${first_erff}" "" dump erff 0 2 --step=0x100)
run(0 "${first_erff}" "" --step 256 dump erff 0 2)
run(2 "" "^ormix-digest: --threads needs a positive number\n$" check ${WORK}/none.txt --threads)
run(2 "" "^ormix-digest: --threads needs a positive number\n$" --threads=0 check ${WORK}/none.txt)
run(2 "" "^ormix-digest: usage: ormix-digest write [^\n]*\n$" check)
endblock()

# One evaluation: decimal, hex float, errno.
run(0 "^hypotf\\(3, 4\\) = 5  0x1\\.4p\\+2  errno=0\n$" "" hypotf 3 4)
run(0 "= inf  inf  errno=ERANGE" "" hypotf inf nan)
run(0 "= -3  -0x1\\.8p\\+1  errno=0" "" ormix_copysignf 3 -0)
run(0 "^hypotf\\(1e-45, 0\\) = 1e-45  0x1p-149  errno=0" "" hypotf 0x1p-149 0)
run(0 "= nan  nan\\(0x7fc00000\\)  errno=0" "" hypotf nan 1)
run(0 "copysignf\\(nan, -1\\) = -nan  -nan\\(0xffc00123\\)" "" copysignf "nan(0x123)" -1)
run(0 "= true  errno=0" "" isnan -nan)
run(0 "= false  errno=0" "" tr1::isnormal 0x1p-133)
run(0 "= 3  FP_SUBNORMAL  errno=0" "" ormix::math::tr1::fpclassify 0x1p-133)
run(0 "= 0  0x0p\\+0" "" fmaxf 0 -0)
run(0 "= 0  0x0p\\+0" "" hypotf 0e999999999999 0)

# Overview and list.
run(0 "function +arguments +result +hex +errno\n.*hypotf +inf, nan +inf +inf +ERANGE" "")
run(0 "hypotf +float ormix_hypotf\\(float x, float y\\)\n.*isnan +bool ormix::math::tr1::isnan" "" --list)
run(2 "" "^ormix-math: --version takes no arguments\n$" --version 1)

# Bad input: one line on stderr, status 2, nothing on stdout.
run(2 "" "^ormix-math: unknown function 'frobf' \\(ormix-math --list names the functions\\)\n$" frobf 1)
run(2 "" "^ormix-math: hypotf takes 2 arguments, got 1\n$" hypotf 1)
run(2 "" "^ormix-math: isnan takes 1 argument, got 2\n$" isnan 1 2)
run(2 "" "^ormix-math: argument 1: not a number\n$" hypotf abc 1)
run(2 "" "^ormix-math: argument 2: not a number\n$" hypotf 1 2x)
run(2 "" "^ormix-math: argument 1: not a number\n$" hypotf " 1" 1)
run(2 "" "^ormix-math: argument 1: out of range: its magnitude exceeds" hypotf 1e39 1)
run(2 "" "^ormix-math: argument 1: out of range: its magnitude exceeds" hypotf -1e999999999999 1)
run(2 "" "^ormix-math: argument 1: out of range: too small" hypotf 1e-50 1)
run(2 "" "^ormix-math: argument 1: out of range: too small" hypotf 0x1p-200 1)
run(2 "" "^ormix-math: --list takes no arguments\n$" --list x)

# A number that is not exactly a float, hex or decimal, is rounded to the
# nearest float with a note; one that would round to zero or to an infinity
# is an error.  Exact ones, however written, get no note.
set(inexact "^ormix-math: note: argument 1, [^\n]*, is not exactly a float: rounded to the nearest")
run(0 "^erff\\(2\\) = " "${inexact}, 0x1p\\+1\n$" erff 0x1.fffffffp0)
run(0 "^erff\\(0\\.1\\) = " "${inexact}, 0x1\\.99999ap-4\n$" erff 0.1)
run(0 "^erff\\(1e-45\\) = " "${inexact}, 0x1p-149\n$" erff 1e-45)
run(0 "= 3\\.4028235e\\+38 " "${inexact}, 0x1\\.fffffep\\+127\n$" hypotf 3.4028235e38 0)
run(0 "^erff\\(0\\.5\\) = " "" erff 0.500000000000000000000000000000)
run(0 "^erff\\(1e-45\\) = " "" erff 1.40129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125e-45)
run(0 "^nexttowardf\\(1, 0\\.1\\) = " "^ormix-math: note: argument 2, 0\\.1, is not exactly a long double: rounded to the nearest, 0xc\\.ccccccccccccccdp-7\n$"
    nexttowardf 1 0.1)
run(2 "" "^ormix-math: argument 1: out of range: too small, it rounds to zero\n$" erff 1e-50)
run(2 "" "^ormix-math: argument 1: out of range: too small, it rounds to zero\n$" erff 0x1.fffp-151)
run(2 "" "^ormix-math: argument 1: out of range: its magnitude exceeds" erff 3.5e38)
# A failing run says one thing: no note for the argument before the bad one.
run(2 "" "^ormix-math: argument 2: not a number\n$" hypotf 0.1 x)

# An empty argument (ARGN would drop it, so this one is spelled out).
execute_process(COMMAND ${TOOL} hypotf "" 1 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err STREQUAL "ormix-math: argument 1: empty argument\n")
  message(SEND_ERROR "ormix-math hypotf '' 1: status ${rc}, stderr: ${err}")
endif()

# The accuracy subcommand: bad options, then a small run writing CSV and plot.
run(2 "" "^ormix-math accuracy: --step needs a count" accuracy --step 0)
run(2 "" "^ormix-math accuracy: --step needs a count" accuracy --step 12abc)
run(2 "" "^ormix-math accuracy: --threads needs a count" accuracy --threads -3)
run(2 "" "^ormix-math accuracy: --range needs LO <= HI" accuracy --range 2 1)
run(2 "" "^ormix-math accuracy: --range: not a number" accuracy --range 1 x)
run(2 "" "^ormix-math accuracy: unknown function 'sinf'" accuracy sinf)
run(2 "" "^ormix-math accuracy: 'isnan' has no real-valued result" accuracy isnan)
run(2 "" "^ormix-math accuracy: cannot read /nonexistent" accuracy --bounds /nonexistent)
run(2 "" "^ormix-math accuracy: --plot-data-only needs --plot DIR\n$" accuracy --plot-data-only)
# --all excludes --step and --range whichever comes first: the options are
# judged once all are read.  (Were the step to win, --all would quietly
# measure a sample.)
foreach(other "--step;1000000" "--range;0.5;4")
  foreach(order "--all;${other}" "${other};--all")
    run(2 "" "^ormix-math accuracy: --all conflicts with --step/--range\n$" accuracy erff ${order})
  endforeach()
endforeach()

file(REMOVE_RECURSE ${WORK}/plots)
file(REMOVE ${WORK}/summary.csv)
run(0 "hypotf +1049600 " "" accuracy hypotf copysignf --step 4096 --threads 2
    --csv ${WORK}/summary.csv --plot ${WORK}/plots)
file(READ ${WORK}/summary.csv csv)
if(NOT csv MATCHES "^function,inputs,max_ulp,.*\nhypotf,1049600,.*\ncopysignf,1049600,0\\.000000,")
  message(SEND_ERROR "unexpected CSV:\n${csv}")
endif()
foreach(f hypotf.dat hypotf.gp hypotf.png copysignf.png)
  if(NOT EXISTS ${WORK}/plots/${f})
    message(SEND_ERROR "accuracy --plot did not write ${f}")
  endif()
endforeach()

# The plot spans the range measured, in value order: the data file's bins
# (bin, its first and last x, the x of its largest error, that error) run
# from the range's first float to its last, and the x axis is labelled at
# both ends.  (Spread over the whole line, 0.5 to 4 would fill 13 bins.)
# Over fewer floats than bins, each bin holds one: 1 and the 98 above it.
function(check_plot_bins bins first last)
  file(REMOVE_RECURSE ${WORK}/plots-range)
  run(0 "^function " "" accuracy ${ARGN} --plot ${WORK}/plots-range --plot-data-only)
  list(GET ARGN 0 name)
  list(JOIN ARGN " " what)
  file(STRINGS ${WORK}/plots-range/${name}.dat rows REGEX "^[^#]")
  file(READ ${WORK}/plots-range/${name}.gp gp)
  list(LENGTH rows count)
  math(EXPR last_bin "${bins} - 1")
  set(bad "")
  if(NOT count EQUAL bins)
    string(APPEND bad "${count} bins, not ${bins}; ")
  endif()
  set(k 0)
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^([0-9]+) ([^ ]+) ([^ ]+) ([^ ]+) [0-9.e+-]+$" OR NOT CMAKE_MATCH_1 EQUAL k)
      string(APPEND bad "row ${k} is '${row}'; ")
      break()
    endif()
    set(xs ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    if(bins LESS 2048)
      # one float a bin: 1 + 2k * 2^-24 as %a prints it
      math(EXPR bits "0x1000000 + 2 * ${k}" OUTPUT_FORMAT HEXADECIMAL)
      string(REGEX REPLACE "^0x1([0-9a-f]*[1-9a-f]|)0*$" "0x1.\\1p+0" float "${bits}")
      string(REPLACE "0x1.p+0" "0x1p+0" float "${float}")
      if(NOT xs STREQUAL "${float};${float};${float}")
        string(APPEND bad "bin ${k} is not ${float} alone: '${row}'; ")
        break()
      endif()
    endif()
    math(EXPR k "${k} + 1")
  endforeach()
  list(GET rows 0 first_row)
  list(GET rows -1 last_row)
  if(NOT first_row MATCHES "^0 ${first} " OR NOT last_row MATCHES "^${last_bin} [^ ]+ ${last} ")
    string(APPEND bad "not from ${first} to ${last}: '${first_row}' ... '${last_row}'; ")
  endif()
  if(NOT gp MATCHES "\nset xrange \\[0:${bins}\\]\n" OR
     NOT gp MATCHES "\nset xtics \\(\"[^\"]+\" 0(\\.[0-9]+)?, .*\" (${last_bin}\\.[0-9]+|${bins})\\)\n")
    string(APPEND bad "x axis not from 0 to ${bins} with labels in its first and last bins; ")
  endif()
  if(bad)
    message(SEND_ERROR "accuracy ${what} --plot: ${bad}\n${gp}")
  endif()
endfunction()
check_plot_bins(2048 0x1p-1 0x1p\\+2 erff --range 0.5 4 --step 64)
check_plot_bins(2048 -0x1p\\+0 0x1p\\+0 erff --range -1 1 --step 65536)
check_plot_bins(2048 0x1p\\+0 0x1p\\+1 hypotf --range 1 2 --samples 200000)
check_plot_bins(99 0x1p\\+0 0x1\\.0000c4p\\+0 erff --range 1 0x1.0000c4p0)
# Over the whole line the axis runs from -inf to inf.
file(READ ${WORK}/plots/hypotf.gp gp)
if(NOT gp MATCHES "\nset xtics \\(\"-inf\" [0-9.]+, [^\n]*, \"0\" 1024, [^\n]*, \"inf\" [0-9.]+\\)\n")
  message(SEND_ERROR "accuracy --plot over the whole line: not labelled -inf, 0, inf:\n${gp}")
endif()

# An option's value after '=' means the same as in the next word, and the
# names may stand before or after the options: the same table, the same CSV.
function(same_run name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SPACED;JOINED")
  set(run_stdout ${WORK}/${name}-spaced.txt)
  run(0 "" "" accuracy ${arg_SPACED} --csv ${WORK}/${name}-spaced.csv)
  set(run_stdout ${WORK}/${name}-joined.txt)
  run(0 "" "" accuracy ${arg_JOINED} --csv=${WORK}/${name}-joined.csv)
  list(JOIN arg_SPACED " " spaced)
  list(JOIN arg_JOINED " " joined)
  file(READ ${WORK}/${name}-spaced.txt table)
  if(NOT table MATCHES "^function [^\n]*\n[a-z0-9]+ ")
    message(SEND_ERROR "accuracy ${spaced}: no table:\n${table}")
  endif()
  foreach(f ${name}-%.txt ${name}-%.csv)
    string(REPLACE "%" spaced a ${f})
    string(REPLACE "%" joined b ${f})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${a} ${WORK}/${b}
      RESULT_VARIABLE differ)
    if(differ)
      message(SEND_ERROR "accuracy ${joined}: ${b} differs from ${a} of accuracy ${spaced}")
    endif()
  endforeach()
endfunction()
same_run(step SPACED hypotf copysignf --step 4096 --threads 2
              JOINED --step=4096 --threads=2 hypotf copysignf)
same_run(range SPACED erff hypotf --range -1 1 --step 65536 --samples 5000 --seed 0x10
               JOINED --range=-1 1 --samples=5000 erff --seed=0x10 hypotf --step=65536)
run(2 "" "^ormix-math accuracy: --step needs a count" accuracy --step=)
run(2 "" "^ormix-math accuracy: --range needs two numbers LO HI\n$" accuracy --range=1)
run(2 "" "^ormix-math accuracy: unknown option '--all=1' \\(try --help\\)\n$" accuracy --all=1)

# A function named twice, in any spelling, is measured once: one row.
run(0 "^function[^\n]*\nerff [^\n]*\n($|\n)" "" accuracy erff ormix_erff erff --step 65536)

# The points of a bounds file are measured on top of the sweep: hypotf's
# worst pair fails a bound that the sample alone passes.
file(WRITE ${WORK}/points.txt "bound hypotf 2.1\npoint hypotf 0x1.c92738p+0 0x1.cd1b6ap-1\n")
run(1 "hypotf +4097 +2\\.547367  0x1\\.c92738p\\+0, 0x1\\.cd1b6ap-1 .*\nFAIL hypotf: max error 2\\.54"
    "" accuracy hypotf --range 1 2 --samples 4096 --bounds ${WORK}/points.txt)
file(WRITE ${WORK}/points-bad.txt "point hypotf 1\n")
run(2 "" "^ormix-math accuracy: [^\n]*points-bad\\.txt:1: hypotf takes 2 arguments\n$"
    accuracy --bounds ${WORK}/points-bad.txt)

# The ratio search finds that pair by itself, in a few seconds above 2.54.
run(0 "^function[^\n]*\nhypotf +[0-9]+ +2\\.547367  0x1\\.c92738p\\+0, 0x1\\.cd1b6ap-1 " ""
    accuracy --ratio-search 2.54 --threads 2)
run(2 "" "^ormix-math accuracy: --ratio-search needs a finite number of ULPs, at least 2\n$"
    accuracy --ratio-search 1.5)
run(2 "" "^ormix-math accuracy: --ratio-search measures hypotf only\n$" accuracy erff --ratio-search 2)
run(2 "" "^ormix-math accuracy: --ratio-search takes no --all, --step, --range or --samples\n$"
    accuracy --ratio-search 2 --step 5)

# --rounding: the exports are called in that mode.  erff, correctly rounded
# to nearest, is off by nearly 1 ULP in a quarter of its results rounding
# up or down; the ratio search finds hypotf's worst pair rounding upward
# (its product rounded up past 2).
set(directed "^rounding %: the errors are from the exact value[^\n]*\nfunction[^\n]*\n")
foreach(mode upward downward towardzero)
  string(REPLACE "%" ${mode} head "${directed}")
  run(0 "${head}erff +65552 +0\\.99[0-9]+  [^\n]* 7[0-9]\\.[0-9]+%" ""
      accuracy erff --step 65521 --rounding ${mode})
endforeach()
run(0 "^function[^\n]*\nerff +65552 +0\\.4[0-9]+  [^\n]* 100\\.0000000%" ""
    accuracy erff --step 65521 --rounding=nearest)
string(REPLACE "%" upward head "${directed}")
run(0 "${head}hypotf +[0-9]+ +4\\.997781  0x1\\.ffd2c4p\\+0, 0x1\\.ae5e0ep-5 " ""
    accuracy --ratio-search 4.5 --rounding upward --threads 2)
run(2 "" "^ormix-math accuracy: --rounding needs nearest, upward, downward or towardzero\n$"
    accuracy --rounding up)
run(2 "" "^ormix-math accuracy: --ratio-search needs at least 3 ULPs rounding upward\n$"
    accuracy --rounding upward --ratio-search 2.5)
run(2 "" "^ormix-math accuracy: --bounds holds the bounds of rounding to nearest: [^\n]*downward\n$"
    accuracy --rounding downward --bounds ${WORK}/points.txt)

# --range confines both arguments: over a range of one float every pair is
# (1, 1), nexttowardf's long double y too, so every result is the same.
foreach(f hypotf nextafterf nexttowardf)
  run(0 "\n${f} +4096 +[0-9.]+  0x1p\\+0, (0x1p\\+0|0x8p-3) +(100|0)\\.0000000% +(0|4096) "
      "" accuracy ${f} --range 1 1 --samples 4096)
endforeach()
# Ends that are not floats are taken inward, with a note; a range that then
# holds no float is an error.
run(0 "\nerff +104857[0-9] " "^ormix-math accuracy: note: --range LO, 0\\.1, [^\n]*starts at 0x1\\.99999ap-4, the float above it\normix-math accuracy: note: --range HI, 0\\.2, [^\n]*ends at 0x1\\.999998p-3, the float below it\n$"
    accuracy erff --range 0.1 0.2 --step 8)
run(2 "" "^ormix-math accuracy: --range needs LO <= HI, neither a NaN, and a float from LO to HI\n$"
    accuracy erff --range 0.1 0.1)

# The progress on a terminal: a bar redrawn in place, but plain lines on a
# dumb terminal, with no carriage return or escape sequence.  (stderr is no
# terminal elsewhere in this test, and there no progress is shown at all.)
foreach(term xterm dumb)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TERM=${term}
                          ${PTY_RUN} ${WORK}/progress-${term}.txt ${TOOL} accuracy erff --step 4096
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(READ ${WORK}/progress-${term}.txt shown)
  file(READ ${WORK}/progress-${term}.txt hex HEX)
  # a carriage return or an escape at a byte boundary of the hex text
  if(hex MATCHES "^(..)*(0d|1b)")
    set(controls TRUE)
  else()
    set(controls FALSE)
  endif()
  if(term STREQUAL "dumb")
    set(want_controls FALSE)
    set(want "(^|\n)ormix-math accuracy: 1048576 inputs in [0-9]+:[0-9][0-9]\n(.*\n)?erff +1048576 ")
  else()
    set(want_controls TRUE)
    set(want "\\[[.#]+\\] +[0-9.]+%")
  endif()
  if(NOT rc EQUAL 0 OR NOT controls STREQUAL want_controls OR NOT shown MATCHES "${want}")
    message(SEND_ERROR "accuracy on a terminal, TERM=${term}: status ${rc} ${err}\n${shown}")
  endif()
endforeach()

# SIGINT half a second into the sweep (once the bar shows): the bar's line
# is ended, the table and the CSV hold the inputs measured so far (erff's
# first ones: hypotf never started) and say so, no verdict on the bounds is
# given for a part, and the status is 130.
file(REMOVE ${WORK}/interrupted.csv)
file(WRITE ${WORK}/interrupted-bounds.txt "bound erff 1\nbound hypotf 1\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TERM=xterm
                        ${PTY_RUN} --interrupt 0.5 ${WORK}/interrupted.txt ${TOOL} accuracy erff
                        hypotf --all --csv ${WORK}/interrupted.csv
                        --bounds ${WORK}/interrupted-bounds.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 300)
file(READ ${WORK}/interrupted.txt shown)
set(csv "(none)")
if(EXISTS ${WORK}/interrupted.csv)
  file(READ ${WORK}/interrupted.csv csv)
endif()
set(part "interrupted after ([1-9][0-9]*) of [0-9]+ inputs")
set(bad "")
if(NOT rc EQUAL 130)
  string(APPEND bad "status ${rc}, not 130; ")
endif()
if(NOT shown MATCHES "\\[[.#]+\\] +[0-9.]+%[^\r\n]*\n")
  string(APPEND bad "the bar's line is not ended; ")
endif()
if(NOT shown MATCHES "(^|\n)partial results: ${part}\nfunction [^\n]*\nerff +([0-9]+) [^\n]*\n")
  string(APPEND bad "no partial table; ")
elseif(NOT CMAKE_MATCH_2 EQUAL CMAKE_MATCH_3)
  string(APPEND bad "the table's ${CMAKE_MATCH_3} inputs are not the ${CMAKE_MATCH_2} measured; ")
elseif(NOT csv MATCHES "^function,inputs,[^\n]*\nerff,${CMAKE_MATCH_2},[^\n]*\n$")
  string(APPEND bad "the CSV is not erff's ${CMAKE_MATCH_2} inputs alone; ")
endif()
if(NOT shown MATCHES "\normix-math accuracy: ${part}: the results are partial\n$")
  string(APPEND bad "no last line saying the results are partial; ")
endif()
if(shown MATCHES "bound")
  string(APPEND bad "a verdict on the bounds; ")
endif()
if(bad)
  message(SEND_ERROR "accuracy interrupted: ${bad}${err}\n${shown}\nCSV: ${csv}")
endif()

# Output that cannot be written: one line on stderr and status 2, never a
# silent success.  stdout of each kind of run, then the files.
set(no_space "No space left on device\n$")
set(run_stdout /dev/full)
run(2 "" "^ormix-math: cannot write standard output: ${no_space}" erff 1)
run(2 "" "^ormix-math: cannot write standard output: ${no_space}" --list)
run(2 "" "^ormix-math: cannot write standard output: ${no_space}")
run(2 "" "^ormix-math: cannot write standard output: ${no_space}" accuracy erff --step 65536)
unset(run_stdout)
run(2 "^function " "^ormix-math accuracy: cannot write /dev/full: ${no_space}"
    accuracy erff --step 65536 --csv /dev/full)
# A full disk under the plot directory: one of its files is /dev/full.
foreach(ext dat gp)
  file(REMOVE_RECURSE ${WORK}/plots-full)
  file(MAKE_DIRECTORY ${WORK}/plots-full)
  file(CREATE_LINK /dev/full ${WORK}/plots-full/erff.${ext} SYMBOLIC)
  run(2 "^function " "^ormix-math accuracy: cannot write ${WORK}/plots-full/erff.${ext}: ${no_space}"
      accuracy erff --step 65536 --plot ${WORK}/plots-full --plot-data-only)
endforeach()

# Output paths are checked before the sweep: these runs fail at once, with no
# table on stdout, where erff over every float would take minutes.
file(REMOVE_RECURSE ${WORK}/plots-dir)
file(MAKE_DIRECTORY ${WORK}/plots-dir/erff.dat)
run(2 "" "^ormix-math accuracy: cannot write /nonexistent/dir/x\\.csv: No such file or directory\n$"
    accuracy erff --csv /nonexistent/dir/x.csv)
run(2 "" "^ormix-math accuracy: cannot write ${WORK}/plots-dir/erff\\.dat: Is a directory\n$"
    accuracy erff --plot ${WORK}/plots-dir --plot-data-only)

# gnuplot: missing (an empty PATH directory), failing, or exiting 0 without
# drawing the plot is an error; --plot-data-only needs no gnuplot.
file(REMOVE_RECURSE ${WORK}/bin ${WORK}/plots-nogp)
file(MAKE_DIRECTORY ${WORK}/bin/none)
foreach(fake "fail;exit 3" "silent;exit 0")
  list(GET fake 0 dir)
  list(GET fake 1 body)
  file(WRITE ${WORK}/bin/${dir}/gnuplot "#!/bin/sh\n${body}\n")
  file(CHMOD ${WORK}/bin/${dir}/gnuplot PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
set(run_env PATH=${WORK}/bin/none)
run(2 "" "^ormix-math accuracy: --plot needs gnuplot, which is not in PATH.*--plot-data-only"
    accuracy erff --step 65536 --plot ${WORK}/plots-nogp)
run(0 "^function .*\nerff " "" accuracy erff --step 65536 --plot ${WORK}/plots-nogp --plot-data-only)
foreach(f erff.dat erff.gp)
  if(NOT EXISTS ${WORK}/plots-nogp/${f})
    message(SEND_ERROR "accuracy --plot --plot-data-only did not write ${f}")
  endif()
endforeach()
if(EXISTS ${WORK}/plots-nogp/erff.png)
  message(SEND_ERROR "accuracy --plot-data-only wrote erff.png")
endif()
set(run_env PATH=${WORK}/bin/fail)
run(2 "^function " "^ormix-math accuracy: gnuplot failed on .*/erff\\.gp \\(exit status 3\\)\n$"
    accuracy erff --step 65536 --plot ${WORK}/plots-nogp)
set(run_env PATH=${WORK}/bin/silent)
run(2 "^function " "^ormix-math accuracy: gnuplot wrote no plot to .*/erff\\.png\n$"
    accuracy erff --step 65536 --plot ${WORK}/plots-nogp)
unset(run_env)

# Nasty arguments: the tool answers every one with status 0 or 2 and a
# message, never a crash.
string(REPEAT "9" 5000 long_digits)
string(REPEAT "0" 400 zeros)
run(0 "= 1e-45  0x1p-149" "rounded to the nearest, 0x1p-149\n$" hypotf 1e-45 0)
run(0 "= 1e-45  0x1p-149" "rounded to the nearest, 0x1p-149\n$" hypotf 1.4e-45 0)
run(0 "= 0  0x0p\\+0" "" hypotf 0.${zeros}0 0)
run(0 "= nan  nan\\(0x7fc0007b\\)" "" hypotf "nan(123)" 1)
run(2 "" "argument 1: out of range: too small" hypotf 0.${zeros}1 0)
run(2 "" "argument 1: out of range: its magnitude exceeds" hypotf 1e999999999999999999999 0)
run(2 "" "argument 1: argument is too long" hypotf ${long_digits} 0)
foreach(bad "1.5x" "0x" "0x1p" "1e" "+" "-" "--" "." "inf1" "nanx" "nan(" "nan(12" "1,5" "1..2"
            "0x1.8p+2junk" "1e+" "١" "\t1" "1 ")
  run(2 "" "^ormix-math: argument 1: not a number\n$" hypotf "${bad}" 0)
endforeach()

# A bounded random fuzz of the argument parser: printable noise built from
# the characters numbers are made of.
string(RANDOM LENGTH 1 RANDOM_SEED 20261220 _)
set(alphabet "0123456789+-.eEpPxXinfatyINFANY()_ ")
foreach(i RANGE 150)
  string(RANDOM LENGTH 12 ALPHABET "${alphabet}" noise)
  execute_process(COMMAND ${TOOL} hypotf "${noise}" 1 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT (rc STREQUAL "0" OR rc STREQUAL "2"))
    message(SEND_ERROR "ormix-math hypotf '${noise}' 1: status ${rc}")
  endif()
endforeach()
