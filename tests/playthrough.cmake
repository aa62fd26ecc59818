# The full play-through by the bot (tests/playthrough): through the driver,
# in process, and once under valgrind's leak check (label valgrind).
if(NOT TARGET plumtoddle_bot)
  return()
endif()
file(GLOB playthrough_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/*.cpp)
# TempFolder comes with the end-to-end tests' driver session.
add_executable(playthrough_tests ${playthrough_srcs} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/driver_session.cpp)
target_link_libraries(playthrough_tests PRIVATE plumtoddle_bot game GTest::gtest GTest::gtest_main)
target_compile_definitions(playthrough_tests PRIVATE
  PLUMTODDLE_ASSET_DIR="${PLUMTODDLE_ASSET_DIR}"
  PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>"
  PLUMTODDLE_VALGRIND_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/playthrough/valgrind.supp")
add_dependencies(playthrough_tests plumtoddle)
gtest_discover_tests(playthrough_tests TEST_FILTER "-PlayThroughValgrind.*" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES LABELS playthrough TIMEOUT 600 ${PLUMTODDLE_GL_TEST_ENV})
gtest_discover_tests(playthrough_tests TEST_FILTER "PlayThroughValgrind.*" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES LABELS valgrind TIMEOUT 1800)

# The screen gallery (scripts/gallery): every screen through the driver.
add_executable(screen_gallery ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/gallery/screen_gallery.cpp)
target_link_libraries(screen_gallery PRIVATE plumtoddle_bot game)
add_dependencies(screen_gallery plumtoddle)
