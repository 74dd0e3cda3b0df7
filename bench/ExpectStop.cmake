# Runs PROGRAM with ARGS (separated by "|") and passes when it exits 1 and
# says STOP on standard error: a benchmark program that could not measure
# must end so that the check running it fails, and say why.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE said)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}, not 1; it said:\n${said}")
endif()
string(FIND "${said}" "${STOP}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} did not say \"${STOP}\"; it said:\n${said}")
endif()
