# cmake -DPLUMTODDLE_EXE=... -P monkey_expect_failure.cmake
# Runs the monkey with input seen as stuck off and checks that it fails as it
# must: exit status 1 (not a crash), the input rule named, the event log
# printed with its replay line.
execute_process(
  COMMAND ${PLUMTODDLE_EXE} --headless --monkey 2000 --seed 3 --monkey-selftest
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected
    "monkey: FAILED at event [0-9]+ of 2000 \\(seed 3, game time [0-9.]+ s, scene [A-Za-z_]+\\): input dispatch off for more than 8 s in a row"
    "monkey: replay them with: "
    "\n +[0-9]+ +[0-9]+\\.[0-9][0-9][0-9]  (tap|drag|down|key|background|step) ")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the monkey should fail with status 1, got ${status}\n${err}")
endif()
foreach(pattern ${expected})
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "missing in the monkey's report: ${pattern}\n--- its standard error:\n${err}")
  endif()
endforeach()
if(out MATCHES "monkey: [0-9]+ events")
  message(FATAL_ERROR "a failed run must not print the success summary:\n${out}")
endif()
