# stw_resource_scripts(<file.rc> ...): marks resource scripts of src/res as
# depending on every fragment, header and picture there. The resource compiler
# reports none of the files a script includes or embeds, so without this an
# edited menu or icon would leave the built program as it was.
function(stw_resource_scripts)
  file(GLOB parts CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/res/*.rc ${PROJECT_SOURCE_DIR}/src/res/*.h
       ${PROJECT_SOURCE_DIR}/src/res/art/*.ico ${PROJECT_SOURCE_DIR}/src/res/art/*.bmp)
  set_source_files_properties(${ARGN} PROPERTIES OBJECT_DEPENDS "${parts}")
endfunction()
