# Compiles one-line sources against the include directories a layer builds with: its own
# header must be found, a header of a layer above it must not.
#   cmake -DCOMPILER=... -DWORK_DIR=... -DCASES="layer|own header|dirs|header above;..." -P ...
# where dirs are the layer's include directories joined with ",".
file(MAKE_DIRECTORY "${WORK_DIR}")

function(compile_one header dirs result_var output_var)
    set(source "${WORK_DIR}/include_check.cpp")
    file(WRITE "${source}" "#include \"${header}\"\n")
    set(flags -std=c++20 -fsyntax-only)
    foreach(dir ${dirs})
        list(APPEND flags "-I${dir}")
    endforeach()
    execute_process(COMMAND "${COMPILER}" ${flags} "${source}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

foreach(case ${CASES})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 layer)
    list(GET fields 1 own)
    list(GET fields 2 dirs)
    list(GET fields 3 above)
    string(REPLACE "," ";" dirs "${dirs}")
    compile_one("${own}" "${dirs}" result output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${layer}: its own ${own} does not compile:\n${output}")
    endif()
    compile_one("${above}" "${dirs}" result output)
    if(result EQUAL 0)
        message(FATAL_ERROR "${layer} can include ${above}, of a layer above it")
    endif()
    if(NOT output MATCHES "No such file")
        message(FATAL_ERROR "${layer}: ${above} failed for another reason:\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
