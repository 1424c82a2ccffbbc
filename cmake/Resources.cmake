# The resource compiler reports none of the files a script reads (its
# fragments, resource.h, the artwork), so a change to one of them would not
# rebuild the resources: every script depends on all of them.
file(GLOB STW_RESOURCE_INPUTS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/res/*.rc ${PROJECT_SOURCE_DIR}/src/res/*.h
  ${PROJECT_SOURCE_DIR}/src/res/art/*.bmp ${PROJECT_SOURCE_DIR}/src/res/art/*.ico)

# Makes the given resource scripts (of targets in the calling folder) depend
# on every resource input.
function(stw_resource_inputs)
  foreach(script ${ARGN})
    get_source_file_property(depends ${script} OBJECT_DEPENDS)
    if(NOT depends)
      set(depends "")
    endif()
    list(APPEND depends ${STW_RESOURCE_INPUTS})
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${depends}")
  endforeach()
endfunction()
