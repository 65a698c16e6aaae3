cmake_policy(VERSION 3.25)
# Table of ormix-math invocations: exit status and what stdout or stderr show.
#   cmake -DTOOL=path/to/ormix-math -P cli_test.cmake

set(failures 0)

# run(<exit status> <regex on stdout> <regex on stderr> <argument>...)
# An empty regex means "must be empty".
function(run rc out_re err_re)
  execute_process(COMMAND ${TOOL} ${ARGN}
    RESULT_VARIABLE got_rc OUTPUT_VARIABLE got_out ERROR_VARIABLE got_err)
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
    message(SEND_ERROR "ormix-math ${ARGN}: status ${got_rc} (want ${rc})\n"
      "stdout: ${got_out}\nstderr: ${got_err}")
  endif()
endfunction()

# One evaluation: decimal, hex float, errno.
run(0 "^hypotf\\(3, 4\\) = 5  0x1\\.4p\\+2  errno=0\n$" "" hypotf 3 4)
run(0 "= inf  inf  errno=ERANGE" "" hypotf inf nan)
run(0 "= -3  -0x1\\.8p\\+1  errno=0" "" ormix_copysignf 3 -0)
run(0 "^hypotf\\(1e-45, 0\\) = 1e-45  0x1p-149  errno=0" "" hypotf 0x1p-149 0)
run(0 "= nan  nan\\(0x7fc00000\\)  errno=0" "" hypotf nan 1)
run(0 "copysignf\\(nan, -1\\) = -nan  -nan\\(0xffc00123\\)" "" copysignf "nan(0x123)" -1)
run(0 "= true  errno=0" "" isnan -nan)
run(0 "= false  errno=0" "" tr1::isnormal 1e-40)
run(0 "= 3  FP_SUBNORMAL  errno=0" "" ormix::math::tr1::fpclassify 1e-40)
run(0 "= 0  0x0p\\+0" "" fmaxf 0 -0)
run(0 "= 0  0x0p\\+0" "" hypotf 0e999999999999 0)

# Overview and list.
run(0 "function +arguments +result +hex +errno\n.*hypotf +inf, nan +inf +inf +ERANGE" "")
run(0 "hypotf +float ormix_hypotf\\(float x, float y\\)\n.*isnan +bool ormix::math::tr1::isnan" "" --list)
run(0 "^usage: " "" --help)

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
run(2 "" "^ormix-math: unknown option '--frob' \\(try --help\\)\n$" --frob)
run(2 "" "^ormix-math: --list takes no arguments\n$" --list x)

# An empty argument (ARGN would drop it, so this one is spelled out).
execute_process(COMMAND ${TOOL} hypotf "" 1 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err STREQUAL "ormix-math: argument 1: empty argument\n")
  message(SEND_ERROR "ormix-math hypotf '' 1: status ${rc}, stderr: ${err}")
endif()

# The accuracy subcommand: bad options, then a small run writing CSV and plot.
run(2 "" "^ormix-math accuracy: unknown option '--frob' \\(try --help\\)\n$" accuracy --frob)
run(2 "" "^ormix-math accuracy: --step needs a count" accuracy --step 0)
run(2 "" "^ormix-math accuracy: --step needs a count" accuracy --step 12abc)
run(2 "" "^ormix-math accuracy: --threads needs a count" accuracy --threads -3)
run(2 "" "^ormix-math accuracy: --range needs LO <= HI" accuracy --range 2 1)
run(2 "" "^ormix-math accuracy: --range: not a number" accuracy --range 1 x)
run(2 "" "^ormix-math accuracy: unknown function 'sinf'" accuracy sinf)
run(2 "" "^ormix-math accuracy: 'isnan' has no real-valued result" accuracy isnan)
run(2 "" "^ormix-math accuracy: cannot read /nonexistent" accuracy --bounds /nonexistent)
run(0 "^usage: ormix-math accuracy" "" accuracy --help)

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

# Nasty arguments: the tool answers every one with status 0 or 2 and a
# message, never a crash.
string(REPEAT "9" 5000 long_digits)
string(REPEAT "0" 400 zeros)
run(0 "= 1e-45  0x1p-149" "" hypotf 1e-45 0)
run(0 "= 1e-45  0x1p-149" "" hypotf 1.4e-45 0)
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
