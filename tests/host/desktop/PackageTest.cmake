# The Debian package as a player gets it: made by cpack from the build tree, passed by Debian's own
# checker, unpacked with dpkg-deb into a folder of its own, and its launcher started headless from
# there. It must find its resources from the games folder, in the package's share folder, not in
# the build tree.
foreach(variable BUILD_DIR WORK_DIR JVM_HOST)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PackageTest.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/root ${WORK_DIR}/save)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 200)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} ended with ${status}\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

run(${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/pack)
file(GLOB packages ${WORK_DIR}/pack/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} Debian packages, not one\n${output}")
endif()
run(dpkg-deb --field ${packages} Package Depends)
if(NOT output MATCHES "Package: glacis" OR NOT output MATCHES "libsdl2-2.0")
  message(FATAL_ERROR "the package names itself or its libraries wrongly\n${output}")
endif()
# Warnings count: a package Debian's checker warns about is not one to hand out.
run(lintian --fail-on error,warning ${packages})
run(dpkg-deb -x ${packages} ${WORK_DIR}/root)

set(usr ${WORK_DIR}/root/usr)
set(files games/glacis share/applications/glacis.desktop share/icons/hicolor/128x128/apps/glacis.png
          share/glacis/Resources/iphonehd/db/guanqia.xml share/man/man6/glacis.6.gz
          share/doc/glacis/copyright share/doc/glacis/changelog.gz)
if(JVM_HOST)
  list(APPEND files lib/glacis/jni/libglacis.so share/glacis/java/glacis-host.jar)
endif()
foreach(file ${files})
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()

# The manual page is the launcher's help: its last option must be there too.
run(gzip -dc ${usr}/share/man/man6/glacis.6.gz)
if(NOT output MATCHES "check\\\\-resources")
  message(FATAL_ERROR "the manual page lacks the launcher's options\n${output}")
endif()

run(${usr}/games/glacis --headless --fixed-step --frames 5 --mute --save-dir ${WORK_DIR}/save
    --screenshot ${WORK_DIR}/title.png)
if(output MATCHES "cannot")
  message(FATAL_ERROR "the unpacked launcher misses files\n${output}")
endif()
file(SIZE ${WORK_DIR}/title.png size)
if(size LESS 10000)
  message(FATAL_ERROR "the unpacked launcher drew a nearly empty title page (${size} bytes)")
endif()
