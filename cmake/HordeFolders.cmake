# Build conventions shared by every target of the tree.

# Same floating-point results on every machine: no fused multiply-add contraction.
function(horde_target_defaults target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -Wall -Wextra -Wpedantic
    -Wno-unused-parameter -Wno-missing-field-initializers)
  if(HORDE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PUBLIC HORDE_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
endfunction()

# Each game folder is its own object library that sees only platform/ (and the
# other game folders); no backend library is reachable from it. The folders call
# one another directly, so they are linked together as one static library.
function(horde_game_folders)
  set(objects)
  foreach(folder IN LISTS ARGN)
    file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    if(srcs)
      add_library(horde_${folder} OBJECT ${srcs})
      horde_target_defaults(horde_${folder})
      target_link_libraries(horde_${folder} PUBLIC horde_platform)
      list(APPEND objects $<TARGET_OBJECTS:horde_${folder}>)
    endif()
  endforeach()
  add_library(horde_game STATIC ${objects} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  horde_target_defaults(horde_game)
  target_link_libraries(horde_game PUBLIC horde_platform)
endfunction()
