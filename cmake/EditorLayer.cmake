# editor_layer(NAME FOLDER folder HEADERS h... SOURCES cpp...)
#
# One static library per layer of the editor. Its headers are included as "folder/Name.h" and
# are visible only to the layer itself and to the targets that link it: each layer gets an
# include root of its own in the build tree holding links to exactly its headers, and the
# source tree's root is on no include path. An include that points the wrong way (a lower
# layer reaching for a higher one) therefore does not compile.
function(editor_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "FOLDER" "HEADERS;SOURCES")
    add_library(${name} STATIC ${LAYER_HEADERS} ${LAYER_SOURCES})
    set(root "${CMAKE_BINARY_DIR}/layers/${name}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/${LAYER_FOLDER}")
    foreach(header ${LAYER_HEADERS})
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}"
             "${root}/${LAYER_FOLDER}/${header}" SYMBOLIC)
    endforeach()
    target_include_directories(${name} PUBLIC "${root}")
endfunction()
