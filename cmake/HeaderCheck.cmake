# Every public header of src/ compiles on its own: one generated source file per header, each
# including only that header, built as the object library header_check.
file(GLOB_RECURSE vandrel_headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.h")
set(header_check_srcs)
foreach(header ${vandrel_headers})
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${header}")
  string(MAKE_C_IDENTIFIER "${rel}" id)
  set(out "${CMAKE_BINARY_DIR}/header_check/${id}.cpp")
  file(CONFIGURE OUTPUT "${out}" CONTENT "#include \"${rel}\"\n")
  list(APPEND header_check_srcs "${out}")
endforeach()
add_library(header_check OBJECT ${header_check_srcs})
target_include_directories(header_check PRIVATE "${PROJECT_SOURCE_DIR}/src")
