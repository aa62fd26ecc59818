# The JVM test of the JNI bridge: javac builds a host class for the build's
# host class path, java loads the bridge library and drives the game.
if(NOT TARGET plumtoddle_android)
  return()
endif()
find_package(Java 11 REQUIRED COMPONENTS Development Runtime)
include(UseJava)

# "org/plumtoddle/HostActivity" -> package org.plumtoddle, class HostActivity.
string(FIND "${PLUMTODDLE_HOST_CLASS}" "/" _slash REVERSE)
if(_slash EQUAL -1)
  set(HOST_PACKAGE "")
  set(HOST_CLASS_NAME "${PLUMTODDLE_HOST_CLASS}")
  set(HOST_PACKAGE_LINE "")
  set(_bare_class "BareHost")
  set(_main_class "BridgeTest")
  set(_surface_class "EglSurface")
  set(_class_prefix "")
else()
  string(SUBSTRING "${PLUMTODDLE_HOST_CLASS}" 0 ${_slash} _package_path)
  math(EXPR _name_at "${_slash} + 1")
  string(SUBSTRING "${PLUMTODDLE_HOST_CLASS}" ${_name_at} -1 HOST_CLASS_NAME)
  string(REPLACE "/" "." HOST_PACKAGE "${_package_path}")
  set(HOST_PACKAGE_LINE "package ${HOST_PACKAGE};")
  set(_bare_class "${_package_path}/BareHost")
  set(_main_class "${HOST_PACKAGE}.BridgeTest")
  set(_surface_class "${_package_path}/EglSurface")
  set(_class_prefix "${HOST_PACKAGE}.")
endif()

set(_jni_src ${CMAKE_CURRENT_BINARY_DIR}/jni/src)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/jni/HostActivity.java.in ${_jni_src}/${HOST_CLASS_NAME}.java @ONLY)
set(_jni_sources ${_jni_src}/${HOST_CLASS_NAME}.java)
foreach(_class BareHost BridgeTest EglSurface GlThread SurfaceTest AndroidDriver)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/jni/${_class}.java.in ${_jni_src}/${_class}.java @ONLY)
  list(APPEND _jni_sources ${_jni_src}/${_class}.java)
endforeach()

add_jar(plumtoddle_jni_test SOURCES ${_jni_sources} OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jni)
add_dependencies(plumtoddle_jni_test plumtoddle_android)
get_target_property(_jni_jar plumtoddle_jni_test JAR_FILE)

foreach(_mode full bare)
  add_test(NAME jni_bridge_${_mode}
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${_jni_jar} ${_main_class}
            $<TARGET_FILE:plumtoddle_android> ${PLUMTODDLE_ASSET_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/jni/data-${_mode} ${_mode})
  set_tests_properties(jni_bridge_${_mode} PROPERTIES LABELS jni SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
set_property(TEST jni_bridge_bare APPEND PROPERTY ENVIRONMENT "PLUMTODDLE_HOST_CLASS=${_bare_class}")

# The game on a stand-in GLSurfaceView: the test library is the view's EGL
# (a context with a window-sized pbuffer on Mesa, made and destroyed on the
# harness's GL thread, its pixels read back).
if(NOT TARGET platform_gles_egl)
  message(STATUS "tests/jni: no EGL; the surface tests are skipped")
  return()
endif()
string(REPLACE "_" "_1" _surface_mangled "${_surface_class}")
string(REPLACE "/" "_" _surface_mangled "${_surface_mangled}")
add_library(plumtoddle_jni_surface SHARED ${CMAKE_CURRENT_SOURCE_DIR}/jni/egl_surface.cpp)
target_include_directories(plumtoddle_jni_surface PRIVATE ${JNI_INCLUDE_DIRS} ${PLUMTODDLE_JNI_INCLUDE} ${PLUMTODDLE_JNI_MD_INCLUDE})
target_compile_definitions(plumtoddle_jni_surface PRIVATE PLUMTODDLE_EGL_SURFACE_PREFIX=Java_${_surface_mangled})
target_link_libraries(plumtoddle_jni_surface PRIVATE platform_gles_egl)
add_dependencies(plumtoddle_jni_test plumtoddle_jni_surface)

add_test(NAME jni_surface
  COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true -cp ${_jni_jar} ${_class_prefix}SurfaceTest
          $<TARGET_FILE:plumtoddle_android> $<TARGET_FILE:plumtoddle_jni_surface> ${PLUMTODDLE_ASSET_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/jni/data-surface)
set_tests_properties(jni_surface PROPERTIES LABELS jni TIMEOUT 120 ${PLUMTODDLE_GL_TEST_ENV})

# The driver's protocol over the same natives, as a program the screen
# gallery and the bot can start: every gallery screen against the desktop's.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/jni/plumtoddle-android-driver
  CONTENT "#!/bin/sh\nexec '${Java_JAVA_EXECUTABLE}' -Djava.awt.headless=true -cp '${_jni_jar}' ${_class_prefix}AndroidDriver '$<TARGET_FILE:plumtoddle_android>' '$<TARGET_FILE:plumtoddle_jni_surface>' \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# (screen_gallery comes with the bot, from tests/playthrough.cmake.)
if(TARGET plumtoddle_bot AND EXISTS /usr/include/stb/stb_image.h)
  add_executable(jni_gallery_tests ${CMAKE_CURRENT_SOURCE_DIR}/jni/gallery_test.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/web/picture_compare.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/e2e/driver_session.cpp)
  target_link_libraries(jni_gallery_tests PRIVATE plumtoddle_bot game GTest::gtest GTest::gtest_main)
  target_compile_definitions(jni_gallery_tests PRIVATE
    PLUMTODDLE_ASSET_DIR="${PLUMTODDLE_ASSET_DIR}"
    PLUMTODDLE_EXE="$<TARGET_FILE:plumtoddle>"
    PLUMTODDLE_SCREEN_GALLERY="$<TARGET_FILE:screen_gallery>"
    PLUMTODDLE_ANDROID_DRIVER="${CMAKE_CURRENT_BINARY_DIR}/jni/plumtoddle-android-driver")
  add_dependencies(jni_gallery_tests plumtoddle screen_gallery plumtoddle_jni_test)
  gtest_discover_tests(jni_gallery_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS jni TIMEOUT 600 ${PLUMTODDLE_GL_TEST_ENV})
endif()
