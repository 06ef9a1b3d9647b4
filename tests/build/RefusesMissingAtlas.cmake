# Configures a copy of the project's top-level list without assets/atlas.bmp and expects the
# configuration to stop with a message that names the missing atlas.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P RefusesMissingAtlas.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/source/assets")
file(COPY "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/cmake" DESTINATION "${WORK_DIR}/source")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${WORK_DIR}/source" -B "${WORK_DIR}/build"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the project configured without assets/atlas.bmp:\n${output}")
endif()
if(NOT output MATCHES "assets/atlas.bmp is missing")
    message(FATAL_ERROR "the configuration failed, but not for the missing atlas:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
