# Script mode: writes OUT, the CTest file with one test per suite of the test
# program PROGRAM (see TestSuites.cmake). A suite of more than SHARD_SIZE
# tests (SHARED_SHARD_SIZE for one whose tests share a process) becomes
# several CTest tests that share its tests out (the program
# runs the i-th of n shares when K5_TEST_SHARD is "i/n"), so that one long
# suite does not hold the end of a parallel run. Each test's cost is about
# its seconds: two a test (a quarter of that, and one for the process, for a
# suite whose tests share a process), or the suite's line in HINTS
# (tests/slow_suites.txt); without times of an earlier run, CTest starts the
# costliest first.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
set(SHARD_SIZE 24)
set(SHARED_SHARD_SIZE 96)  # for a suite whose tests share a process
set(SECONDS_PER_TEST 2)
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env K5_TEST_LIST_SHARED=1 ${PROGRAM}
  OUTPUT_VARIABLE shared_listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} (K5_TEST_LIST_SHARED) failed (${result}):\n${errors}")
endif()
string(REPLACE "\n" ";" shared_suites "${shared_listing}")

# Suite lines start at the margin ("Suite." or "Prefix/Suite.  # TypeParam"),
# test lines are indented. Characters that CMake's lists treat specially
# only ever appear in the indented parameter comments.
string(REGEX REPLACE "[][;\\\\]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()

if(DEFINED HINTS AND EXISTS "${HINTS}")
  file(STRINGS "${HINTS}" hint_lines REGEX "^[^#]")
  foreach(hint IN LISTS hint_lines)
    if(hint MATCHES "^([^ ]+) +([0-9]+)$")
      set("hint_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
    endif()
  endforeach()
endif()

set(content "")
function(add_entry name cost)
  set(environment "")
  if(ARGC GREATER 2)
    set(environment " ENVIRONMENT [==[K5_TEST_SHARD=${ARGV2}]==]")
  endif()
  string(APPEND content
    "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==] COST ${cost}"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]${environment})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()
foreach(suite IN LISTS suites)
  set(count ${count_${suite}})
  string(REGEX REPLACE "^.*/" "" fixture "${suite}")
  if(fixture IN_LIST shared_suites)
    set(shard_size ${SHARED_SHARD_SIZE})
    math(EXPR seconds "1 + (${count} * ${SECONDS_PER_TEST} + 3) / 4")
  else()
    set(shard_size ${SHARD_SIZE})
    math(EXPR seconds "${count} * ${SECONDS_PER_TEST}")
  endif()
  if(DEFINED "hint_${LABEL}/${suite}")
    set(seconds ${hint_${LABEL}/${suite}})
  endif()
  if(count GREATER shard_size)
    math(EXPR shards "(${count} + ${shard_size} - 1) / ${shard_size}")
    math(EXPR last "${shards} - 1")
    math(EXPR cost "(${seconds} + ${shards} - 1) / ${shards}")
    foreach(i RANGE ${last})
      math(EXPR number "${i} + 1")
      add_entry("${LABEL}/${suite}/${number}of${shards}" ${cost} "${i}/${shards}")
    endforeach()
  else()
    add_entry("${LABEL}/${suite}" ${seconds})
  endif()
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} lists no tests")
endif()
file(WRITE "${OUT}" "${content}")
