# The page played by a child on a phone network (web_phone_play_bench): the
# project's bot through the page's driver bridge in real time. Needs the
# tests' bot, node and a built page (scripts/web --build --tests).
if(NOT TARGET plumtoddle_bot)
  return()
endif()
add_executable(web_phone_play_bench ${CMAKE_CURRENT_SOURCE_DIR}/web_phone_play_bench.cpp)
target_link_libraries(web_phone_play_bench PRIVATE plumtoddle_bot game)
target_compile_definitions(web_phone_play_bench PRIVATE
  PLUMTODDLE_WEB_BRIDGE="${PROJECT_SOURCE_DIR}/tests/web/driver_bridge.mjs")
