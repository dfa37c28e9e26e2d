# Precompiled headers shared between targets.
#
# vv_precompiled(NAME HEADERS h... [LINKS l...] [OPTIONS o...]) makes a small
# library NAME that carries a precompiled header of HEADERS, compiled with
# the LINKS' usage requirements and OPTIONS; vv_use_precompiled(TARGET NAME)
# lets TARGET's sources use it, so the headers are parsed once per build
# tree instead of once per source file.
#
# Under ccache, hashing a precompiled header of 50 to 100 MB would cost each
# source file 0.2 to 0.4 s, hit or miss; ccache hashes a checksum file
# beside the header instead (its pch_external_checksum setting), written
# each time the header is rebuilt and before any source that uses it
# compiles.
function(vv_precompiled name)
  cmake_parse_arguments(arg "" "" "HEADERS;LINKS;OPTIONS" ${ARGN})
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_anchor.cpp CONTENT "// Carries the precompiled header.\n")
  add_library(${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/${name}_anchor.cpp)
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  target_compile_options(${name} PRIVATE ${arg_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(header ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch)
  else()
    set(header ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.gch)
  endif()
  add_custom_command(OUTPUT ${header}.sum
                     COMMAND ${CMAKE_COMMAND} -DFILE=${header} -P ${PROJECT_SOURCE_DIR}/cmake/PchChecksum.cmake
                     DEPENDS ${header} ${name})
  add_custom_target(${name}_sum DEPENDS ${header}.sum)
endfunction()

function(vv_use_precompiled target name)
  target_precompile_headers(${target} REUSE_FROM ${name})
  add_dependencies(${target} ${name}_sum)
endfunction()
