# Test code (the test programs, their support library, the fuzz seeds'
# driver) is compiled without optimisation: the program's own objects, which
# the tests exercise, keep the build type's level. A test file's compile time
# is mostly the optimiser working on GoogleTest's expanded macros, and no
# test's run time depends on it.
#
# K5_TEST_CODE_FLAGS overrides the flags (e.g. -O2 to match the program).
set(K5_TEST_CODE_FLAGS "-O0" CACHE STRING "Extra compile flags for test code (after the build type's)")

# k5_test_code(<target>)
function(k5_test_code target)
  separate_arguments(flags UNIX_COMMAND "${K5_TEST_CODE_FLAGS}")
  target_compile_options(${target} PRIVATE ${flags})
endfunction()
