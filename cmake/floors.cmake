# What the build compiles, for tests/floors: it reads this list, not a list of folders. For every
# target: whether it is a product target (every target outside tests/ and bench/: the programs,
# their libraries and data/'s build tools) or a test's, its folder, its sources, its include
# directories, compile options and definitions; and the sources given a definition of their own.
# Every product target gets the write guard forced in (platform/files/writeguard.h).
function(pantrova_floors_targets dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    pantrova_floors_targets(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

function(pantrova_floors_list output)
  set(_guard ${CMAKE_SOURCE_DIR}/platform/files/writeguard.h)
  pantrova_floors_targets(${CMAKE_SOURCE_DIR} _all)
  set(_content "root\t${CMAKE_SOURCE_DIR}\nbinary\t${CMAKE_BINARY_DIR}\nguard\t${_guard}\n")
  foreach(t ${_all})
    get_target_property(_type ${t} TYPE)
    if(NOT _type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(_dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
    if(_rel MATCHES "^(tests|bench)(/|$)")
      set(_kind test)
    else()
      set(_kind product)
      target_compile_options(${t} PRIVATE "SHELL:-include ${_guard}")
    endif()
    string(APPEND _content "target\t${t}\t${_kind}\t${_dir}\n"
           "sources\t$<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,\t>\n"
           "includes\t$<JOIN:$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>,\t>\n"
           "options\t$<JOIN:$<TARGET_PROPERTY:${t},COMPILE_OPTIONS>,\t>\n"
           "definitions\t$<JOIN:$<TARGET_PROPERTY:${t},COMPILE_DEFINITIONS>,\t>\n")
    get_target_property(_srcs ${t} SOURCES)
    foreach(_s ${_srcs})
      get_source_file_property(_defs ${_s} TARGET_DIRECTORY ${t} COMPILE_DEFINITIONS)
      if(_defs)
        if(NOT IS_ABSOLUTE ${_s})
          set(_s ${_dir}/${_s})
        endif()
        string(REPLACE ";" "\t" _defs "${_defs}")
        string(APPEND _content "source-definitions\t${_s}\t${_defs}\n")
      endif()
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${output} CONTENT "${_content}")
endfunction()
