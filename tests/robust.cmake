# Robustness tests: crash safety of the settings file.
add_executable(store_crash_writer ${CMAKE_CURRENT_SOURCE_DIR}/support/store_crash_writer.cpp)
target_link_libraries(store_crash_writer PRIVATE engine)
plumtoddle_test_dir(robust engine)
target_compile_definitions(robust_tests PRIVATE STORE_CRASH_WRITER="$<TARGET_FILE:store_crash_writer>")
add_dependencies(robust_tests store_crash_writer)
