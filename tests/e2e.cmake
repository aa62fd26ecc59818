# End-to-end tests: the real plumtoddle executable through its automation
# driver, headless and in a real window under Xvfb.
plumtoddle_test_dir(e2e nlohmann_json::nlohmann_json PkgConfig::SDL2)
if(TARGET e2e_tests)
  target_compile_definitions(e2e_tests PRIVATE PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>")
  add_dependencies(e2e_tests plumtoddle)
  # The window's pixels are read from the X server.
  find_package(X11 REQUIRED)
  target_link_libraries(e2e_tests PRIVATE X11::X11)
  # In the sanitizer build, the settings files through the executable once
  # more with the leak check on (Mesa preloaded: tests/CMakeLists.txt).
  if(PLUMTODDLE_GL_LEAK_ENV)
    add_test(NAME settings_leak_check
             COMMAND e2e_tests "--gtest_filter=FlowDriver.AFullOrOverCounted*:HostileEnvironment.AFileSizeLimit*:HostileEnvironment.ASecondCopy*:HostileEnvironment.WithStandardError*")
    set_tests_properties(settings_leak_check PROPERTIES LABELS e2e TIMEOUT 600 ENVIRONMENT "${PLUMTODDLE_GL_LEAK_ENV}")
  endif()
endif()
