# libglacis loaded by a real JVM through the Java host: a first and a second launch on one save
# folder, then a host without activity or analytics class. Every run is under -Xcheck:jni, so a
# pending exception left behind or another misuse of JNI fails the test even when nothing crashed.
foreach(variable JAVA LIBRARY_DIR JAR BARE_JAR RESOURCES WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "JvmHostTest.cmake needs -D${variable}=...")
  endif()
endforeach()
# A sanitized module needs its runtime preloaded; the VM keeps SIGSEGV for itself (it uses it for
# null checks) and never frees much of what it allocates.
set(environment "")
if(SANITIZER_RUNTIME)
  set(environment LD_PRELOAD=${SANITIZER_RUNTIME} ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/save ${WORK_DIR}/bare-save)

# Runs the runner; its standard output lands in `out`, its standard error in `out_err`.
function(run_runner out jar)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp ${jar}
                          com.android.Glacis.Runner ${RESOURCES} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 60)
  set(transcript "--- stdout\n${stdout}--- stderr\n${stderr}")
  string(JOIN " " arguments ${ARGN})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "runner ${arguments} ended with ${status}\n${transcript}")
  endif()
  # The VM's checker writes to standard output.
  if(transcript MATCHES "(WARNING|FATAL ERROR) in native method")
    message(FATAL_ERROR "the VM reports JNI misuse\n${transcript}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
  set(${out}_err "${stderr}" PARENT_SCOPE)
  set(${out}_transcript "${transcript}" PARENT_SCOPE)
endfunction()

function(expect run pattern what)
  if(NOT "${${run}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${run}: ${what}\n${${run}_transcript}")
  endif()
endfunction()

function(expect_not run pattern what)
  if("${${run}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${run}: ${what}\n${${run}_transcript}")
  endif()
endfunction()

run_runner(first ${JAR} ${WORK_DIR}/save)
expect(first "status: 0\n" "every frame ran")
expect(first "sound query: asked on the engine thread, answered\n" "the sound query is asked and answered")
expect(first "pause: called on thread host-ui\n" "the pause came from another thread")
expect(first_err "host: nativePauseGame from another thread ran on the engine thread"
       "the pause from another thread ran on the engine thread")
expect(first "event: loadGame on the engine thread\n" "the first launch sends loadGame")
expect(first "event: level 1_1 on the engine thread\n$" "the last event is level 1_1")
expect_not(first "event: [^\n]* on thread" "every event arrives on the engine thread")

run_runner(second ${JAR} ${WORK_DIR}/save)
expect(second "status: 0\n" "every frame ran")
expect_not(second "loadGame" "a second launch sends no loadGame")
expect(second "event: level 1_1 on the engine thread\n$" "the last event is level 1_1")

# No activity to ask and no analytics class to report to: the bridge's calls do nothing.
run_runner(bare ${BARE_JAR} ${WORK_DIR}/bare-save --no-activity)
expect(bare "status: 0\n" "every frame ran")
expect(bare "sound query: not asked\n" "no activity answers")
expect(bare "analytics: absent\n" "the analytics class is missing")
