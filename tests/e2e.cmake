# End-to-end tests: the real plumtoddle executable through its automation
# driver, headless and in a real window under Xvfb.
plumtoddle_test_dir(e2e nlohmann_json::nlohmann_json PkgConfig::SDL2)
if(TARGET e2e_tests)
  target_compile_definitions(e2e_tests PRIVATE PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>")
  add_dependencies(e2e_tests plumtoddle)
  # The window's pixels are read from the X server.
  find_package(X11 REQUIRED)
  target_link_libraries(e2e_tests PRIVATE X11::X11)
endif()
