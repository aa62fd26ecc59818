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
else()
  string(SUBSTRING "${PLUMTODDLE_HOST_CLASS}" 0 ${_slash} _package_path)
  math(EXPR _name_at "${_slash} + 1")
  string(SUBSTRING "${PLUMTODDLE_HOST_CLASS}" ${_name_at} -1 HOST_CLASS_NAME)
  string(REPLACE "/" "." HOST_PACKAGE "${_package_path}")
  set(HOST_PACKAGE_LINE "package ${HOST_PACKAGE};")
  set(_bare_class "${_package_path}/BareHost")
  set(_main_class "${HOST_PACKAGE}.BridgeTest")
endif()

set(_jni_src ${CMAKE_CURRENT_BINARY_DIR}/jni/src)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/jni/HostActivity.java.in ${_jni_src}/${HOST_CLASS_NAME}.java @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/jni/BareHost.java.in ${_jni_src}/BareHost.java @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/jni/BridgeTest.java.in ${_jni_src}/BridgeTest.java @ONLY)

add_jar(plumtoddle_jni_test
  SOURCES ${_jni_src}/${HOST_CLASS_NAME}.java ${_jni_src}/BareHost.java ${_jni_src}/BridgeTest.java
  OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jni)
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
