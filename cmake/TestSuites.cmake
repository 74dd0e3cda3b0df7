# One CTest test per GoogleTest suite of a test program. The program runs the
# suite's tests each in a process of its own (tests/support/TestMain.cpp), so
# the program starts once per suite instead of once per test, and CTest still
# spreads the suites over its parallel jobs.
#
# k5_add_test_suites(<target> <label>): after each build, the program lists
# its tests and the list becomes the tests CTest runs, named <label>/<suite>.
set(K5_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(k5_add_test_suites target label)
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D LABEL=${label}
            -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D OUT=${suites_file}
            -D HINTS=${CMAKE_SOURCE_DIR}/tests/slow_suites.txt
            -P ${K5_LIST_SUITES_SCRIPT}
    BYPRODUCTS ${suites_file}
    VERBATIM)
  # The listing is made when the program links: a change to the script or
  # the hints links it again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${K5_LIST_SUITES_SCRIPT} ${CMAKE_SOURCE_DIR}/tests/slow_suites.txt)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n"
    "  include(\"${suites_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
