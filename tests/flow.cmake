# The stage-flow scenario of the end-to-end tests (tests/e2e/flow_*) answers
# the mini-games with the game tests' scene-reading solver, which reads only
# what the driver shows.
if(TARGET e2e_tests)
  target_sources(e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/game/minigame_solver.cpp)
  target_link_libraries(e2e_tests PRIVATE game)
endif()
