# The monkey (tools/monkey/): its parts on their own, and the real executable
# sent random events. The long run is for the sanitizer build, where memory
# faults abort it.
# Its tests start the executable, which loads the GL driver.
list(APPEND PLUMTODDLE_GL_TEST_DIRS monkey)
plumtoddle_test_dir(monkey monkey_core)
# The replay test drives the executable with the end-to-end tests' helpers.
target_sources(monkey_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/e2e/child_process.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/e2e/driver_session.cpp)
target_compile_definitions(monkey_tests PRIVATE PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>"
                                           PLUMTODDLE_MONKEY_EXE="$<TARGET_FILE:plumtoddle-monkey>")
add_dependencies(monkey_tests plumtoddle plumtoddle-monkey)

if(PLUMTODDLE_SANITIZE)
  # Leak-checked with Mesa preloaded (tests/CMakeLists.txt); where that
  # cannot be had, as the other GL programs: Mesa is loaded with dlopen and
  # unloaded at exit, so its allocations could not be named or suppressed.
  set(monkey_env "${PLUMTODDLE_GL_LEAK_ENV}")
  if(NOT monkey_env)
    set(monkey_env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1")
  endif()
  # 200,000 events as two long sessions of their own seeds, which run side
  # by side (on two cores one run of 200,000 took longer than the rest of
  # the sanitizer suite together).
  foreach(seed 1 2)
    add_test(NAME monkey_100k_seed${seed} COMMAND plumtoddle-monkey --headless --monkey 100000 --seed ${seed})
    set_tests_properties(monkey_100k_seed${seed} PROPERTIES LABELS monkey TIMEOUT 2400 ENVIRONMENT "${monkey_env}")
  endforeach()
else()
  set(monkey_env "")
  add_test(NAME monkey_20k COMMAND plumtoddle-monkey --headless --monkey 20000 --seed 1)
  set_tests_properties(monkey_20k PROPERTIES LABELS monkey TIMEOUT 600)
  # Kiosk mode: 200,000 events as four runs of their own seeds (side by
  # side, about 8 s each), none of which may end the game. They reach the
  # exit question by corner holds and the parental gate a few dozen times.
  foreach(seed 1 2 3 4)
    add_test(NAME monkey_kiosk_50k_seed${seed}
             COMMAND plumtoddle-monkey --headless --kiosk --monkey 50000 --seed ${seed})
    set_tests_properties(monkey_kiosk_50k_seed${seed} PROPERTIES LABELS monkey TIMEOUT 900)
  endforeach()
endif()

# The checker catches a fault: input seen as stuck off must fail the run
# with the rule named and the events listed.
add_test(NAME monkey_catches_stuck_input
         COMMAND ${CMAKE_COMMAND} -DPLUMTODDLE_EXE=$<TARGET_FILE:plumtoddle-monkey>
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/monkey_expect_failure.cmake)
set_tests_properties(monkey_catches_stuck_input PROPERTIES LABELS monkey TIMEOUT 300 ENVIRONMENT "${monkey_env}")
