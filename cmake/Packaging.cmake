# The packages a Windows user downloads, per architecture: an MSI built with
# wixl from packaging/stashwick.wxs and a portable zip. Both hold stripped
# copies of the executables, staged in <build>/packages/stage.

if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  set(STW_PACKAGE_ARCH x64)
else()
  set(STW_PACKAGE_ARCH x86)
endif()
set(STW_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages)
set(STW_PACKAGE_STAGE ${STW_PACKAGE_DIR}/stage)
set(STW_PACKAGE_NAME Stashwick-${PROJECT_VERSION}-${STW_PACKAGE_ARCH})

# Stages stripped copies of the two executables, and the icon the installer
# shows, once for every package.
function(stw_add_package_stage)
  add_custom_command(OUTPUT ${STW_PACKAGE_STAGE}/stashwick.exe ${STW_PACKAGE_STAGE}/swk.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${STW_PACKAGE_STAGE}
    COMMAND ${CMAKE_STRIP} -o ${STW_PACKAGE_STAGE}/stashwick.exe $<TARGET_FILE:stashwick>
    COMMAND ${CMAKE_STRIP} -o ${STW_PACKAGE_STAGE}/swk.exe $<TARGET_FILE:swk>
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/src/res/art/stashwick.ico ${STW_PACKAGE_STAGE}
    DEPENDS stashwick swk ${PROJECT_SOURCE_DIR}/src/res/art/stashwick.ico
    COMMENT "Staging the executables for the packages")
endfunction()

# stw_add_msi(<output> <version>): the MSI of this architecture, with the
# product version given (the project's, or a test's other version).
function(stw_add_msi output version)
  add_custom_command(OUTPUT ${output}
    COMMAND ${STW_WIXL} -a ${STW_PACKAGE_ARCH} -D Version=${version} -D Platform=${STW_PACKAGE_ARCH}
            -I ${STW_PACKAGE_STAGE}
            -o ${output} ${PROJECT_SOURCE_DIR}/packaging/stashwick.wxs
    # WORKAROUND: wixl looks for an Icon's file in its current folder only,
    # not in the include folders it searches for the other files.
    WORKING_DIRECTORY ${STW_PACKAGE_STAGE}
    DEPENDS ${STW_PACKAGE_STAGE}/stashwick.exe ${STW_PACKAGE_STAGE}/swk.exe
            ${PROJECT_SOURCE_DIR}/packaging/stashwick.wxs
    COMMENT "Building ${output}")
endfunction()

find_program(STW_WIXL wixl)
if(NOT STW_WIXL OR NOT TARGET stashwick OR NOT TARGET swk)
  message(WARNING "wixl not found (Debian package wixl): no packages in this tree")
  return()
endif()

stw_add_package_stage()
set(STW_MSI ${STW_PACKAGE_DIR}/${STW_PACKAGE_NAME}.msi)
set(STW_ZIP ${STW_PACKAGE_DIR}/${STW_PACKAGE_NAME}.zip)
stw_add_msi(${STW_MSI} ${PROJECT_VERSION})

# The zip unpacks into one folder "Stashwick" with the programs and the how-to.
set(zip_root ${STW_PACKAGE_DIR}/zip/Stashwick)
add_custom_command(OUTPUT ${STW_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${STW_PACKAGE_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy ${STW_PACKAGE_STAGE}/stashwick.exe ${STW_PACKAGE_STAGE}/swk.exe ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/HOW-TO-START.txt ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E chdir ${STW_PACKAGE_DIR}/zip ${CMAKE_COMMAND} -E tar cf ${STW_ZIP} --format=zip Stashwick
  DEPENDS ${STW_PACKAGE_STAGE}/stashwick.exe ${STW_PACKAGE_STAGE}/swk.exe ${PROJECT_SOURCE_DIR}/packaging/HOW-TO-START.txt
  COMMENT "Building ${STW_ZIP}")

# Part of every build, so that ./test always tests the packages it made.
add_custom_target(package ALL DEPENDS ${STW_MSI} ${STW_ZIP})
