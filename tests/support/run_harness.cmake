# Feeds INPUT to the expression harness HARNESS (with FLAGS) and compares its output with EXPECTED;
# a differing output is written to ACTUAL (in the build tree), and an old one is removed on success.
separate_arguments(flag_list UNIX_COMMAND "${FLAGS}")
execute_process(COMMAND ${HARNESS} ${flag_list}
                INPUT_FILE ${INPUT}
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qemo-expr exited with ${rc}:\n${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "qemo-expr output differs from ${EXPECTED}; the actual output is in ${ACTUAL}")
endif()
file(REMOVE ${ACTUAL})
