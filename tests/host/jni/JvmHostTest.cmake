# libglacis loaded by a real JVM through the Java host: a first and a second launch on one save
# folder, then a host without activity or analytics class, then stages played through the runner
# (paused and resumed from a Java thread, lost and won). Every run is under -Xcheck:jni, so a
# pending exception left behind or another misuse of JNI fails the test even when nothing crashed.
foreach(variable JAVA LIBRARY_DIR JAR BARE_JAR RESOURCES STAGE_FIXTURES WORK_DIR)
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
file(MAKE_DIRECTORY ${WORK_DIR}/save ${WORK_DIR}/bare-save ${WORK_DIR}/lose-save ${WORK_DIR}/win-save)

# `into` holds `base` with `over` laid over it: entries of `base` linked, folders both have merged,
# files of `over` copied in their place.
function(overlay base over into)
  file(MAKE_DIRECTORY ${into})
  file(GLOB entries RELATIVE ${base} ${base}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${over}/${entry} AND IS_DIRECTORY ${base}/${entry})
      overlay(${base}/${entry} ${over}/${entry} ${into}/${entry})
    elseif(NOT EXISTS ${over}/${entry})
      file(CREATE_LINK ${base}/${entry} ${into}/${entry} SYMBOLIC)
    endif()
  endforeach()
  file(GLOB entries RELATIVE ${over} ${over}/*)
  foreach(entry ${entries})
    if(NOT IS_DIRECTORY ${over}/${entry})
      file(COPY ${over}/${entry} DESTINATION ${into})
    elseif(NOT EXISTS ${into}/${entry})
      file(COPY ${over}/${entry} DESTINATION ${into})
    endif()
  endforeach()
endfunction()

# Runs the runner; its standard output lands in `out`, its standard error in `out_err`.
function(run_runner out jar)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${JAVA} ${java_options} -Xcheck:jni -Djava.library.path=${LIBRARY_DIR} -cp ${jar}
                          com.android.Glacis.Runner ${ARGN}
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

run_runner(first ${JAR} ${RESOURCES} ${WORK_DIR}/save)
expect(first "status: 0\n" "every frame ran")
expect(first "sound query: asked on the engine thread, answered\n" "the sound query is asked and answered")
expect(first "pause: called on thread host-ui\n" "the pause came from another thread")
expect(first_err "host: nativePauseGame from another thread ran on the engine thread"
       "the pause from another thread ran on the engine thread")
expect(first "event: loadGame on the engine thread\n" "the first launch sends loadGame")
expect(first "event: level 1_1 on the engine thread\n$" "the last event is level 1_1")
expect_not(first "event: [^\n]* on thread" "every event arrives on the engine thread")

run_runner(second ${JAR} ${RESOURCES} ${WORK_DIR}/save)
expect(second "status: 0\n" "every frame ran")
expect_not(second "loadGame" "a second launch sends no loadGame")
expect(second "event: level 1_1 on the engine thread\n$" "the last event is level 1_1")

# The host's locale is the game's language.
set(java_options -Duser.language=zh -Duser.country=CN)
run_runner(chinese ${JAR} ${RESOURCES} ${WORK_DIR}/chinese-save)
expect(chinese_err "language: zh\n" "a Chinese host plays in Chinese")
set(java_options -Duser.language=de -Duser.country=DE)
run_runner(german ${JAR} ${RESOURCES} ${WORK_DIR}/german-save)
expect(german_err "language: en\n" "a language without resources falls back to English")
unset(java_options)

# No activity to ask and no analytics class to report to: the bridge's calls do nothing.
run_runner(bare ${BARE_JAR} ${RESOURCES} ${WORK_DIR}/bare-save --no-activity)
expect(bare "status: 0\n" "every frame ran")
expect(bare "sound query: not asked\n" "no activity answers")
expect(bare "analytics: absent\n" "the analytics class is missing")

# Stage 1-1 left alone, sped up, after the host's interruptions and the player's own pause: the
# host's calls from its own thread act at the next frame on the engine's thread, a second pause
# changes nothing and the host's resume does not lift the player's pause.
run_runner(lose ${JAR} ${RESOURCES} ${WORK_DIR}/lose-save 20000 --stage 1_1)
expect(lose "host pause, same frame: paused=0 loop=1\n" "the host's pause waits for the next frame")
expect(lose "stage state off the engine thread: null\n" "game state is not read off the engine thread")
expect(lose "host pause, next frame: paused=1 host=1 loop=0\n" "the host's pause stops play at the next frame")
expect(lose "host pause twice, next frame: paused=1 host=1 loop=0\n" "a second pause changes nothing")
expect(lose "host resume, next frame: paused=0 host=0 loop=1\n" "the host's resume restarts play")
expect(lose "player pause: paused=1 host=0 loop=0\n" "the pause button pauses")
expect(lose "host resume over the player's pause, next frame: paused=1 loop=0\n"
       "the host's resume leaves the player's pause alone")
expect(lose "player resume: paused=0 loop=1\n" "the pause button resumes")
expect(lose "speed up: speed=2\n" "the speed-up button doubles the speed")
expect(lose "end: play=lost panel=1 carrots=0\n" "the stage left alone is lost")
expect(lose "status: 0\n" "the run ended when the stage did")
expect(lose "event: stageLose 1_1 on the engine thread\n" "the loss reaches the analytics class with the stage key")
expect_not(lose "stageWin" "a lost stage is not won")
string(REGEX MATCHALL "from another thread ran on the engine thread" cross_thread_lines "${lose_err}")
list(LENGTH cross_thread_lines cross_thread_count)
if(NOT cross_thread_count EQUAL 1)
  message(FATAL_ERROR "lose: the entries from another thread are logged once, not ${cross_thread_count} times\n${lose_transcript}")
endif()

# A one-enemy stage: the enemy carries one carrot away and the stage is won with three.
overlay(${RESOURCES} ${STAGE_FIXTURES} ${WORK_DIR}/win-resources)
run_runner(win ${JAR} ${WORK_DIR}/win-resources ${WORK_DIR}/win-save 20000 --stage 1_1)
expect(win "end: play=won panel=1 carrots=3\n" "the stage is won with the carrots left")
expect(win "event: stageWin 1_1 on the engine thread\n" "the win reaches the analytics class with the stage key")
expect_not(win "stageLose" "a won stage is not lost")
expect(win "event: level 1_2 on the engine thread\n$" "the win opened the next stage")
file(READ ${WORK_DIR}/win-save/settings.xml win_save)
if(NOT win_save MATCHES "<stage_1_1>2</stage_1_1>")
  message(FATAL_ERROR "win: three carrots left store two stars\n${win_save}")
endif()
