# A session recorded with --record and replayed with --input @FILE ends where the original did:
# the same picture, the same analytics and the same saved settings. The session opens the
# options, drags the music slider with a second finger resting on the screen, closes the options,
# starts for the stage selection and presses back there.
foreach(variable LAUNCHER WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RecordReplayTest.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(launch name)
  file(MAKE_DIRECTORY ${WORK_DIR}/${name})
  execute_process(COMMAND ${LAUNCHER} --headless --mute --frames 200 --save-dir ${WORK_DIR}/${name}
                          --screenshot ${WORK_DIR}/${name}.png ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "glacis run ${name} ended with ${status}\n${out}${err}")
  endif()
  file(SHA256 ${WORK_DIR}/${name}.png picture)
  file(READ ${WORK_DIR}/${name}/settings.xml settings)
  file(READ ${WORK_DIR}/${name}/analytics.jsonl events)
  set(${name}_picture ${picture} PARENT_SCOPE)
  set(${name}_events "${events}" PARENT_SCOPE)
  set(${name}_settings "${settings}" PARENT_SCOPE)
endfunction()

# In a file: the script's semicolons would split a CMake argument.
file(WRITE ${WORK_DIR}/script.txt [[
20:tap:112,35; 60:down:435,290; 62:move:400,290; 63:down:1@600,100;
64:move:0@360,290&1@610,100; 66:up:0@340,290&1@610,100; 90:tap:399,162; 120:tap:685,50; 170:back
]])
launch(original --record ${WORK_DIR}/session.txt --input @${WORK_DIR}/script.txt)
launch(replay --fixed-step --input @${WORK_DIR}/session.txt)
launch(idle --fixed-step)

file(READ ${WORK_DIR}/session.txt recorded)
foreach(line "20:down:0@112,35;" "21:up:0@112,35;" "63:down:1@600,100;" "66:up:0@340,290&1@610,100;" "170:back;")
  string(FIND "${recorded}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the record lacks \"${line}\"\n${recorded}")
  endif()
endforeach()
if(original_picture STREQUAL idle_picture OR original_events STREQUAL idle_events)
  message(FATAL_ERROR "the session changed nothing: it proves no replay\n${original_events}")
endif()
if(NOT replay_picture STREQUAL original_picture)
  message(FATAL_ERROR "the replay ends on another picture than the session (see ${WORK_DIR})")
endif()
if(NOT replay_events STREQUAL original_events)
  message(FATAL_ERROR "the replay sent other analytics\n${original_events}\n${replay_events}")
endif()
if(NOT replay_settings STREQUAL original_settings)
  message(FATAL_ERROR "the replay saved other settings\n${original_settings}\n${replay_settings}")
endif()
