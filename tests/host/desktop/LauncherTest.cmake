# The launcher as a player starts it, headless and repeatable: the game on a fresh save folder,
# a second start on the same folder, relative folders, the demo with a scripted tap, and a bad
# option.
foreach(variable LAUNCHER WORK_DIR RESOURCES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "LauncherTest.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/save)

# Runs in ${launch_dir} when it is set, else in ${WORK_DIR}.
function(launch expected_status)
  if(NOT launch_dir)
    set(launch_dir ${WORK_DIR})
  endif()
  execute_process(COMMAND ${LAUNCHER} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${launch_dir} TIMEOUT 120)
  if(NOT status EQUAL expected_status)
    string(JOIN " " arguments ${ARGN})
    message(FATAL_ERROR "glacis ${arguments} ended with ${status}, not ${expected_status}\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

launch(0 --headless --fixed-step --frames 30 --save-dir ${WORK_DIR}/save --screenshot ${WORK_DIR}/game.png)
file(READ ${WORK_DIR}/save/analytics.jsonl events)
if(NOT events STREQUAL "{\"event\":\"loadGame\"}\n{\"event\":\"level\",\"value\":\"1_1\"}\n")
  message(FATAL_ERROR "first start: unexpected analytics\n${events}")
endif()
if(NOT EXISTS ${WORK_DIR}/game.png OR NOT EXISTS ${WORK_DIR}/save/settings.xml)
  message(FATAL_ERROR "first start: no screenshot or no settings file")
endif()

launch(0 --headless --fixed-step --frames 5 --save-dir ${WORK_DIR}/save --mute)
file(STRINGS ${WORK_DIR}/save/analytics.jsonl lines)
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "second start: expected one more event (level), got\n${lines}")
endif()

# Relative folders are taken from the working directory. The resource folder of this run holds a
# stale store under the name the save folder has, which must not be mistaken for the player's.
set(launch_dir ${WORK_DIR}/relative)
file(MAKE_DIRECTORY ${launch_dir}/res/save)
file(CREATE_LINK ${RESOURCES}/iphonehd ${launch_dir}/res/iphonehd SYMBOLIC)
file(WRITE ${launch_dir}/res/save/settings.xml
     "<settings><stage_2_5>0</stage_2_5><loadGame>true</loadGame></settings>\n")
launch(0 --headless --fixed-step --frames 5 --resources res --save-dir save)
if(output MATCHES "cannot find")
  message(FATAL_ERROR "relative resource folder: files not found\n${output}")
endif()
file(READ ${launch_dir}/save/analytics.jsonl events)
if(NOT events STREQUAL "{\"event\":\"loadGame\"}\n{\"event\":\"level\",\"value\":\"1_1\"}\n")
  message(FATAL_ERROR "relative save folder: progress read from the wrong place\n${events}")
endif()
if(NOT EXISTS ${launch_dir}/save/settings.xml)
  message(FATAL_ERROR "relative save folder: no settings file in ${launch_dir}/save")
endif()
unset(launch_dir)

launch(0 --demo --headless --fixed-step --frames 60 --input "50:tap:400,130" --save-dir ${WORK_DIR}/save
       --screenshot ${WORK_DIR}/demo.png)
file(SIZE ${WORK_DIR}/demo.png demo_size)
if(demo_size LESS 10000)
  message(FATAL_ERROR "demo: the screenshot is nearly empty (${demo_size} bytes)")
endif()

launch(2 --frames zero)
if(NOT output MATCHES "--frames needs a positive whole number")
  message(FATAL_ERROR "a bad option must be named\n${output}")
endif()

# A number past a chapter's last stage names no stage; it is not taken for the next chapter's first.
foreach(request "--stage;1_13" "--stage;1_9999" "--stage;3_50" "--autoplay;1_13")
  launch(1 --headless --fixed-step --frames 30 --save-dir ${WORK_DIR}/save ${request})
  list(GET request 1 key)
  if(NOT output MATCHES "there is no stage ${key}")
    string(JOIN " " arguments ${request})
    message(FATAL_ERROR "${arguments}: the unknown stage must be named\n${output}")
  endif()
endforeach()

# A resource folder that is not there ends the launch with one line naming it.
launch(1 --headless --frames 60 --save-dir ${WORK_DIR}/save --resources ${WORK_DIR}/nonexistent)
string(STRIP "${output}" stripped)
if(NOT stripped MATCHES "^glacis: the resource folder [^\n]*/nonexistent does not exist or is no folder$")
  message(FATAL_ERROR "a missing resource folder must cost one line naming it\n${output}")
endif()

launch(2 --renderer vulkan)
if(NOT output MATCHES "--renderer needs gl or software, not \"vulkan\"")
  message(FATAL_ERROR "an unknown renderer must be named\n${output}")
endif()
