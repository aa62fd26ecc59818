# The libraries of the browser build. Emscripten's sysroot has no zlib,
# pugixml or nlohmann-json, and its ports are downloaded on first use, so:
# Debian's header-only libraries (nlohmann-json, stb, rapidxml) are reached
# through a folder of links that holds only them (never /usr/include whole,
# whose C library headers are not emscripten's), and the two small pieces
# of zlib and pugixml that the engine uses are provided by compat/ on top
# of stb_image's inflater and rapidxml.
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

add_library(web_compat STATIC ${CMAKE_CURRENT_LIST_DIR}/compat/zlib_inflate.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/compat/stb_image_impl.cpp)
target_include_directories(web_compat SYSTEM PUBLIC ${CMAKE_CURRENT_LIST_DIR}/compat ${PLUMTODDLE_WEB_HEADERS})
add_library(ZLIB::ZLIB ALIAS web_compat)
add_library(pugixml::pugixml ALIAS web_compat)

# Emscripten's libc++ lacks floating-point to_chars / from_chars.
add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/charconv_floats.h")

# Exceptions are on: the engine and the game catch a few (JSON parsing).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
