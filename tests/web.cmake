# The browser build in headless Chromium (tests/web). Registered when the
# built page is given (scripts/test passes -DPLUMTODDLE_WEB_SITE=build-wasm/site
# after scripts/web --build --tests); otherwise they are skipped, and the
# configure step says why.
set(PLUMTODDLE_WEB_SITE "" CACHE PATH "The built web page (scripts/web --build) for the browser tests")
if(NOT PLUMTODDLE_WEB_SITE OR NOT EXISTS ${PLUMTODDLE_WEB_SITE}/plumtoddle.wasm)
  message(STATUS "tests/web: no built web page (PLUMTODDLE_WEB_SITE); the browser tests are skipped")
  return()
endif()
if(NOT TARGET plumtoddle_bot OR NOT TARGET screen_gallery OR NOT EXISTS /usr/include/stb/stb_image.h)
  message(STATUS "tests/web: needs the bot, the screen gallery and libstb-dev; the browser tests are skipped")
  return()
endif()
find_program(PLUMTODDLE_NODE node)
add_executable(web_tests ${CMAKE_CURRENT_SOURCE_DIR}/web/web_play_test.cpp
                         ${CMAKE_CURRENT_SOURCE_DIR}/web/language_pack_test.cpp
                         ${CMAKE_CURRENT_SOURCE_DIR}/web/picture_compare.cpp
                         ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/full_play.cpp
                         ${CMAKE_CURRENT_SOURCE_DIR}/e2e/driver_session.cpp)
target_link_libraries(web_tests PRIVATE plumtoddle_bot game GTest::gtest GTest::gtest_main)
target_compile_definitions(web_tests PRIVATE
  PLUMTODDLE_ASSET_DIR="${PLUMTODDLE_ASSET_DIR}"
  PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>"
  PLUMTODDLE_SCREEN_GALLERY="$<TARGET_FILE:screen_gallery>"
  PLUMTODDLE_WEB_BRIDGE="${CMAKE_CURRENT_SOURCE_DIR}/web/driver_bridge.mjs"
  PLUMTODDLE_WEB_SITE="${PLUMTODDLE_WEB_SITE}")
add_dependencies(web_tests plumtoddle screen_gallery)
gtest_discover_tests(web_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS web TIMEOUT 900 ${PLUMTODDLE_GL_TEST_ENV})

# The page's own behaviour through real browser input (node's test runner).
add_test(NAME web_page COMMAND ${PLUMTODDLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/page_test.mjs)
# The GLES2 pixel cases' page is built beside the site (scripts/web --tests).
get_filename_component(PLUMTODDLE_WEB_BUILD ${PLUMTODDLE_WEB_SITE} DIRECTORY)
set_tests_properties(web_page PROPERTIES LABELS web TIMEOUT 600
                     ENVIRONMENT "PLUMTODDLE_WEB_DIR=${PLUMTODDLE_WEB_SITE};PLUMTODDLE_WEB_GLES_DIR=${PLUMTODDLE_WEB_BUILD}/gles_cases")

# The page's particle reader against the desktop's, on the fuzz corpus and
# the game's particle files (scripts/web --tests builds the node version).
set(PLUMTODDLE_WEB_PARTICLE_TABLE ${PLUMTODDLE_WEB_BUILD}/particle_table/particle_table.js)
if(EXISTS ${PLUMTODDLE_WEB_PARTICLE_TABLE})
  file(GLOB particle_files ${PLUMTODDLE_ASSET_DIR}/*.plist)
  add_test(NAME web_particle_table
           COMMAND ${CMAKE_COMMAND} -DNATIVE=$<TARGET_FILE:particle_table> -DNODE=${PLUMTODDLE_NODE}
                   -DPAGE=${PLUMTODDLE_WEB_PARTICLE_TABLE}
                   "-DFILES=${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/particle_plist;${particle_files}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/web/compare_particle_tables.cmake)
  set_tests_properties(web_particle_table PROPERTIES LABELS "web;fuzz" TIMEOUT 120)
else()
  message(STATUS "tests/web: no particle_table.js beside the page (scripts/web --build --tests); web_particle_table is skipped")
endif()

# The page through a lost WebGL context, given back and never given back.
add_test(NAME web_context_loss COMMAND ${PLUMTODDLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/context_loss_test.mjs)
set_tests_properties(web_context_loss PROPERTIES LABELS web TIMEOUT 300 ENVIRONMENT "PLUMTODDLE_WEB_DIR=${PLUMTODDLE_WEB_SITE}")

# The page's own storage, the canvas bound, the automation switch and the frame headers.
add_test(NAME web_storage COMMAND ${PLUMTODDLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/storage_test.mjs)
set_tests_properties(web_storage PROPERTIES LABELS web TIMEOUT 300 ENVIRONMENT "PLUMTODDLE_WEB_DIR=${PLUMTODDLE_WEB_SITE}")

# A damaged language pack refused whole.
# The page in a phone's browser: manifest, offline copy and its updates,
# upright pause, wake lock, fingertip-sized buttons.
add_test(NAME web_phone COMMAND ${PLUMTODDLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/phone_page_test.mjs)
set_tests_properties(web_phone PROPERTIES LABELS web TIMEOUT 600 ENVIRONMENT "PLUMTODDLE_WEB_DIR=${PLUMTODDLE_WEB_SITE}")
add_test(NAME web_bands COMMAND ${PLUMTODDLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/bands_test.mjs)
set_tests_properties(web_bands PROPERTIES LABELS web TIMEOUT 300 ENVIRONMENT "PLUMTODDLE_WEB_DIR=${PLUMTODDLE_WEB_SITE}")
add_test(NAME web_damaged_pack COMMAND ${PLUMTODDLE_NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/web/damaged_pack_test.mjs)
set_tests_properties(web_damaged_pack PROPERTIES LABELS web TIMEOUT 300 ENVIRONMENT "PLUMTODDLE_WEB_DIR=${PLUMTODDLE_WEB_SITE}")
