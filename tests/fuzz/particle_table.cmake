# particle_table: the particle reader's verdict on each file, one line each
# (particle_table.cpp). Built natively with the tests and, in the browser
# build, as a node program with the page's memory limit, so that the two
# builds' tables can be compared (tests/web.cmake).
add_executable(particle_table ${CMAKE_CURRENT_LIST_DIR}/particle_table.cpp)
target_link_libraries(particle_table PRIVATE engine)
if(EMSCRIPTEN)
  set_target_properties(particle_table PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/particle_table)
  # Compiled synchronously: this emscripten would fetch() the .wasm in a newer node.
  target_link_options(particle_table PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1
                      -sINITIAL_MEMORY=16MB -sMAXIMUM_MEMORY=256MB)
endif()
