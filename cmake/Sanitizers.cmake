# Sanitizer builds (scripts/test --sanitize=address|thread).
if(TESVIEW_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(TESVIEW_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT TESVIEW_SANITIZE STREQUAL "")
    message(FATAL_ERROR "TESVIEW_SANITIZE must be empty, address or thread")
endif()

# Adds a subdirectory only when it has a CMakeLists.txt, so parts of the tree can grow independently.
function(tesview_add_subdirectory_if_present dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()
