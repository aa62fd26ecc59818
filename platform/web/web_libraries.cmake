# The libraries of the browser build. Emscripten's sysroot has no
# nlohmann-json, and its ports are downloaded on first use, so Debian's
# header-only libraries (nlohmann-json, and stb and rapidxml, which the
# desktop build uses too) are reached through a folder of links that holds
# only them (never /usr/include whole, whose C library headers are not
# emscripten's).
set(PLUMTODDLE_WEB_HEADERS ${CMAKE_BINARY_DIR}/web_headers)
file(MAKE_DIRECTORY ${PLUMTODDLE_WEB_HEADERS})
foreach(dir nlohmann stb rapidxml)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web installs nlohmann-json3-dev, libstb-dev, librapidxml-dev")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${PLUMTODDLE_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${PLUMTODDLE_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_library(header_only_libs INTERFACE)
target_include_directories(header_only_libs SYSTEM INTERFACE ${PLUMTODDLE_WEB_HEADERS})

# Exceptions are on: the engine and the game catch a few (JSON parsing).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
