# Script mode: writes OUT, the CTest file with one test per suite of the test
# program PROGRAM (see TestSuites.cmake), or one per run of small suites that
# follow one another (together at least GROUP_SECONDS). A suite of more than
# SHARD_SIZE tests (SHARED_SHARD_SIZE for one whose tests share a process)
# becomes several CTest tests that share its tests out (the program runs the
# i-th of n shares when K5_TEST_SHARD is "i/n"), so that one long suite does
# not hold the end of a parallel run. Each test's cost is about its seconds:
# two a test (a quarter of that, and one for the process, for a suite whose
# tests share a process), or the suite's line in HINTS
# (tests/slow_suites.txt); without times of an earlier run, CTest starts the
# costliest first. A hint's third number, when given, is the suite's tests
# per share; a share of one is a CTest test of its own named after its test
# ("label/Suite.Test"), so that a failure names what failed.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
set(SHARD_SIZE 24)
set(SHARED_SHARD_SIZE 96)  # for a suite whose tests share a process
set(SECONDS_PER_TEST 2)
set(GROUP_SECONDS 30)  # a suite that costs less joins its neighbours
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
    set(tests_${suite} "")
  elseif(line MATCHES "^  ([^ ]+)" AND DEFINED suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
    list(APPEND tests_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

if(DEFINED HINTS AND EXISTS "${HINTS}")
  file(STRINGS "${HINTS}" hint_lines REGEX "^[^#]")
  foreach(hint IN LISTS hint_lines)
    if(hint MATCHES "^([^ ]+) +([0-9]+)( +([0-9]+))?$")
      set("hint_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
      if(NOT "${CMAKE_MATCH_4}" STREQUAL "")
        set("shard_hint_${CMAKE_MATCH_1}" ${CMAKE_MATCH_4})
      endif()
    endif()
  endforeach()
endif()

set(content "")
# add_entry(name cost filter [shard])
function(add_entry name cost filter)
  set(environment "")
  if(ARGC GREATER 3)
    set(environment " ENVIRONMENT [==[K5_TEST_SHARD=${ARGV3}]==]")
  endif()
  string(APPEND content
    "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==] COST ${cost}"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]${environment})\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

# Small suites that follow one another go into one CTest test (named after
# its suites, "label/A,B,C"), so that the program starts once for them all:
# under the sanitizers a start and its exit cost more than a small suite's
# tests. Each suite still runs in processes of its own (the runner's).
set(group_names "")
set(group_filter "")
set(group_cost 0)
function(flush_group)
  if(NOT group_names STREQUAL "")
    add_entry("${LABEL}/${group_names}" ${group_cost} "${group_filter}")
    set(content "${content}" PARENT_SCOPE)
  endif()
  set(group_names "" PARENT_SCOPE)
  set(group_filter "" PARENT_SCOPE)
  set(group_cost 0 PARENT_SCOPE)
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
  if(DEFINED "shard_hint_${LABEL}/${suite}")
    set(shard_size ${shard_hint_${LABEL}/${suite}})
  endif()
  if(shard_size EQUAL 1)
    flush_group()
    math(EXPR cost "(${seconds} + ${count} - 1) / ${count}")
    foreach(test IN LISTS tests_${suite})
      if(test MATCHES "(^|/)DISABLED_")
        continue()
      endif()
      add_entry("${LABEL}/${suite}.${test}" ${cost} "${suite}.${test}")
    endforeach()
  elseif(count GREATER shard_size)
    flush_group()
    math(EXPR shards "(${count} + ${shard_size} - 1) / ${shard_size}")
    math(EXPR last "${shards} - 1")
    math(EXPR cost "(${seconds} + ${shards} - 1) / ${shards}")
    foreach(i RANGE ${last})
      math(EXPR number "${i} + 1")
      add_entry("${LABEL}/${suite}/${number}of${shards}" ${cost} "${suite}.*" "${i}/${shards}")
    endforeach()
  elseif(seconds GREATER_EQUAL GROUP_SECONDS)
    add_entry("${LABEL}/${suite}" ${seconds} "${suite}.*")
  else()
    if(group_names STREQUAL "")
      set(group_names "${suite}")
      set(group_filter "${suite}.*")
    else()
      string(APPEND group_names ",${suite}")
      string(APPEND group_filter ":${suite}.*")
    endif()
    math(EXPR group_cost "${group_cost} + ${seconds}")
    if(group_cost GREATER_EQUAL GROUP_SECONDS)
      flush_group()
    endif()
  endif()
endforeach()
flush_group()
if(content STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} lists no tests")
endif()
file(WRITE "${OUT}" "${content}")
