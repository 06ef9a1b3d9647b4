# Runs atlasgen and compares its output byte for byte with the committed atlas.
# Expects ATLASGEN, OUTPUT and COMMITTED.
execute_process(COMMAND ${ATLASGEN} ${OUTPUT} RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "atlasgen failed (${generated})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED}
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${COMMITTED} is not what atlasgen draws; regenerate it with "
                        "atlasgen ${COMMITTED}")
endif()
