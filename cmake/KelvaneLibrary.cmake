# Every folder of src/ is one static library holding its *.cpp, *.h and *.ui
# files; the layers are the link dependencies the callers give. The sources
# are found under KELVANE_SOURCE_ROOT (the project's top folder).
if(NOT KELVANE_SOURCE_ROOT)
  set(KELVANE_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
endif()

function(kelvane_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS
       ${KELVANE_SOURCE_ROOT}/src/${dir}/*.cpp
       ${KELVANE_SOURCE_ROOT}/src/${dir}/*.h
       ${KELVANE_SOURCE_ROOT}/src/${dir}/*.ui
       ${KELVANE_SOURCE_ROOT}/src/${dir}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(placeholder ${CMAKE_BINARY_DIR}/placeholders/${name}.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${KELVANE_SOURCE_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
