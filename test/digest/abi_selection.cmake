# SPDX-License-Identifier: MIT
# Which digest line ormix-digest takes for each export, by the platform's ABI
# features (tools/digest/digest.cpp):
#   cmake -DTOOL=[emulator;]ormix-digest -DWORK=DIR -DEXPECTED=FEATURES -P abi_selection.cmake
# A small sweep is written here, with --features none, and altered: a wrong
# amd64 line with the right line of a feature passes exactly where the
# platform has that feature (--features, so that every platform runs every
# case), the line of two features is taken where the platform has both, a
# selected line binds, keys that cannot apply are refused, and
# write --abi-lines adds and removes this ABI's lines, keeps the others' and
# writes nothing when an export differs that no feature explains.  Last, the
# features detected are those of the target (EXPECTED, from its Debian
# multiarch triplet and pointer size).

function(run rc_var out_var)
  execute_process(COMMAND ${TOOL} ${ARGN} --threads 2 RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

# expect(WHAT STATUS REGEX ARGS...): ormix-digest ARGS exits with STATUS and
# prints something REGEX matches.
function(expect what want_rc pattern)
  run(rc out ${ARGN})
  if(NOT rc STREQUAL want_rc OR NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: status ${rc} (expected ${want_rc}); output:\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(base_file ${WORK}/base.txt)
expect("writing the small sweep" 0 "lines written"
       write strided ${base_file} --step 268435456 --features none)
file(READ ${base_file} base)

# The rest of an export's line (COUNT DIGEST CHUNKS), right and with another digest.
function(line_of export right_var wrong_var)
  if(NOT base MATCHES "\n${export} ([0-9]+) ([0-9a-f]+) ([0-9a-f]+)\n")
    message(FATAL_ERROR "no line of ${export} in ${base_file}")
  endif()
  set(other 0000000000000000)
  if(CMAKE_MATCH_2 STREQUAL other)
    set(other 1111111111111111)
  endif()
  set(${right_var} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}" PARENT_SCOPE)
  set(${wrong_var} "${CMAKE_MATCH_1} ${other} ${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()
line_of(erff erff_right erff_wrong)
line_of(copysignf copysign_right copysign_wrong)
line_of(lroundf lround_right lround_wrong)

# altered(FILE [EXPORT WRONG_OR_RIGHT]... [+ EXTRA LINES...]): the small
# sweep with each EXPORT's amd64 line replaced, then the extra lines.
function(altered path)
  set(text "${base}")
  set(extra "")
  set(in_extra OFF)
  while(ARGN)
    list(POP_FRONT ARGN word)
    if(word STREQUAL "+")
      set(in_extra ON)
    elseif(in_extra)
      string(APPEND extra "${word}\n")
    else()
      list(POP_FRONT ARGN rest)
      string(REGEX REPLACE "\n${word} [^\n]*\n" "\n${word} ${rest}\n" text "${text}")
    endif()
  endwhile()
  file(WRITE ${path} "${text}${extra}")
endfunction()

# A wrong amd64 line and the right line of one feature.
altered(${WORK}/one.txt erff "${erff_wrong}" + "erff@nan-legacy ${erff_right}")
expect("the line of a feature the platform has" 0
       "erff +[0-9]+ inputs: same bits \\(as expected with legacy MIPS NaNs\\)"
       check ${WORK}/one.txt --features nan-legacy)
expect("a feature that cannot change erff" 1 "erff +[0-9]+ inputs: DIFFERENT bits;"
       check ${WORK}/one.txt --features long32)
expect("the line of a feature the platform lacks" 1
       "erff +[0-9]+ inputs: DIFFERENT bits from amd64's, and [^\n]* has no line erff@x87-float-return"
       check ${WORK}/one.txt --features x87-float-return)
expect("two features, and the line of one" 1 "has no line erff@nan-legacy\\+x87-float-return"
       check ${WORK}/one.txt --features nan-legacy,x87-float-return)
expect("the same file without features" 1 "1 differ" check ${WORK}/one.txt --features none)

# Two features that both change copysignf: their own line, not either one's.
altered(${WORK}/two.txt copysignf "${copysign_wrong}"
        + "copysignf@nan-legacy ${copysign_wrong}" "copysignf@x87-float-return ${copysign_wrong}"
          "copysignf@nan-legacy+x87-float-return ${copysign_right}")
expect("the line of two features" 0
       "copysignf +[0-9]+ inputs: same bits \\(as expected with legacy MIPS NaNs and floats returned in x87 st\\(0\\)\\)"
       check ${WORK}/two.txt --features x87-float-return,nan-legacy)
expect("one of the two features" 1
       "DIFFERENT bits from the line for floats returned in x87 st\\(0\\) \\(copysignf@x87-float-return\\)"
       check ${WORK}/two.txt --features x87-float-return)

# A selected line binds, though amd64's line holds.
altered(${WORK}/binds.txt + "lroundf@long32 ${lround_wrong}")
expect("a selected line that differs" 1
       "\\(lroundf@long32\\), though the same as amd64's" check ${WORK}/binds.txt --features long32)

# Keys that cannot be.
foreach(bad IN ITEMS "lroundf@x87-float-return|cannot change the results of lroundf"
                     "erff@ldbl113|the key is not ABI features"
                     "erff@x87-float-return+nan-legacy|the key is not ABI features"
                     "erff@|the key is not ABI features")
  string(REPLACE "|" ";" bad "${bad}")
  list(GET bad 0 key)
  list(GET bad 1 why)
  altered(${WORK}/bad.txt + "${key} ${erff_right}")
  expect("the key ${key}" 2 "${why}" check ${WORK}/bad.txt)
endforeach()

# write --abi-lines: the stale line of this ABI removed, other ABIs' lines kept.
altered(${WORK}/merge.txt + "lroundf@long32 ${lround_wrong}" "erff@nan-legacy ${erff_wrong}"
                            "copysignf@x87-float-return ${copysign_wrong}")
expect("merging where amd64's line holds" 0 "lroundf@long32 removed"
       write strided ${WORK}/merge.txt --abi-lines --features long32)
file(READ ${WORK}/merge.txt merged)
if(merged MATCHES "lroundf@long32" OR NOT merged MATCHES "\nerff@nan-legacy ${erff_wrong}\n"
   OR NOT merged MATCHES "\ncopysignf@x87-float-return ${copysign_wrong}\n")
  message(FATAL_ERROR "write --abi-lines --features long32 left:\n${merged}")
endif()
expect("the lines without a key after merging" 0 "0 differ" check ${WORK}/merge.txt --features none)

# ... this ABI's line added where amd64's line does not hold (here: made wrong).
altered(${WORK}/add.txt lroundf "${lround_wrong}")
expect("merging a line of this ABI" 0 "lroundf@long32 added"
       write strided ${WORK}/add.txt --abi-lines --features long32)
expect("the line added" 0 "lroundf +[0-9]+ inputs: same bits \\(as expected with a 32-bit long\\)"
       check ${WORK}/add.txt --features long32)

# ... and nothing written when an export differs that no feature explains.
altered(${WORK}/unexplained.txt erff "${erff_wrong}")
file(READ ${WORK}/unexplained.txt before)
expect("merging with a difference no feature explains" 2
       "erff differ from amd64's lines and no ABI feature"
       write strided ${WORK}/unexplained.txt --abi-lines --features long32)
file(READ ${WORK}/unexplained.txt after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "write --abi-lines changed ${WORK}/unexplained.txt though it failed")
endif()

# amd64's lines are written only where there is no feature.
expect("write on a platform with features" 2 "has ABI features \\(long32\\)"
       write strided ${WORK}/refused.txt --features long32)

# The features this platform has.
string(REPLACE "+" "\\+" expected "${EXPECTED}")
expect("the features detected" 0 "^${expected}\n$" features)
