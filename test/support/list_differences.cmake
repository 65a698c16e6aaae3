# SPDX-License-Identifier: MIT
# ormix_list_differences(<errors-var> <actual-var> <expected-var> <unexpected> <missing>)
# Appends "<unexpected>: <entry>" to the list <errors-var> for every entry of
# <actual-var> that <expected-var> lacks, and "<missing>: <entry>" for every
# entry of <expected-var> that <actual-var> lacks.
function(ormix_list_differences errors_var actual_var expected_var unexpected missing)
  set(differences "${${errors_var}}")
  set(actual_entries "${${actual_var}}")
  set(expected_entries "${${expected_var}}")
  foreach(entry IN LISTS actual_entries)
    if(NOT entry IN_LIST expected_entries)
      list(APPEND differences "${unexpected}: ${entry}")
    endif()
  endforeach()
  foreach(entry IN LISTS expected_entries)
    if(NOT entry IN_LIST actual_entries)
      list(APPEND differences "${missing}: ${entry}")
    endif()
  endforeach()
  set(${errors_var} "${differences}" PARENT_SCOPE)
endfunction()
