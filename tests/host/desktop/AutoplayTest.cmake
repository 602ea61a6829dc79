# The bot of --autoplay plays stages of every chapter the player's way, headless: the first stage
# with its tutorial on a fresh save, stage 1-5 with its shovel tip, a stage whose road is a fixed
# list of points, and the last stage with the game-completed screen; and an interrupted campaign
# resumes where it stopped. (That an idle player loses every stage, the battlefield's tests show.)
# Only the full style calls waves early. The measuring options: one kind alone, either speed to one result, a campaign going on past a
# loss.
# CASE names the case; LAUNCHER and WORK_DIR as in LauncherTest.cmake.
foreach(variable LAUNCHER WORK_DIR CASE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "AutoplayTest.cmake needs -D${variable}=...")
  endif()
endforeach()
set(save ${WORK_DIR}/${CASE})
file(REMOVE_RECURSE ${save})
file(MAKE_DIRECTORY ${save})

function(autoplay expected_status)
  execute_process(COMMAND ${LAUNCHER} --headless --mute --save-dir ${save} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT status EQUAL expected_status)
    string(JOIN " " arguments ${ARGN})
    message(FATAL_ERROR "glacis ${arguments} ended with ${status}, not ${expected_status}\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The run's output holds the pattern; `why` says what it means when it does not.
function(expect_output pattern why)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "${why}\n${output}")
  endif()
endfunction()

# The stage's line shows a clean win: no revive, no reset.
function(expect_clean_win stage)
  expect_output("\"stage\":\"${stage}\",\"result\":\"win\",\"stars\":[1-3],[^\n]*\"revives\":0,\"resets\":0"
                "stage ${stage} was not won cleanly")
endfunction()

function(expect_saved pattern why)
  file(READ ${save}/settings.xml settings)
  if(NOT settings MATCHES "${pattern}")
    message(FATAL_ERROR "${why}: the save lacks ${pattern}\n${settings}")
  endif()
endfunction()

# A save that has won every stage before `last` and opened `last`.
function(write_progress last)
  set(chapter_sizes 12 12 12 9)
  set(entries "")
  set(chapter 0)
  foreach(size ${chapter_sizes})
    math(EXPR chapter "${chapter} + 1")
    foreach(stage RANGE 1 ${size})
      if("${chapter}_${stage}" STREQUAL "${last}")
        string(APPEND entries "<stage_${chapter}_${stage}>0</stage_${chapter}_${stage}>")
        file(WRITE ${save}/settings.xml
             "<settings>${entries}<teachingFinshed>true</teachingFinshed><loadGame>true</loadGame></settings>\n")
        return()
      endif()
      string(APPEND entries "<stage_${chapter}_${stage}>3</stage_${chapter}_${stage}>")
    endforeach()
  endforeach()
  message(FATAL_ERROR "no stage ${last}")
endfunction()

if(CASE STREQUAL "tutorial")
  autoplay(0 --autoplay 1_1)
  expect_clean_win(1_1)
  # Its build and its upgrade were the tutorial's, through to its end.
  expect_output("\"built\":[1-9][0-9]*,\"upgraded\":[1-9]" "the tutorial's build and upgrade are missing")
  expect_saved("<teachingFinshed>true</teachingFinshed>" "the tutorial was not finished")
  expect_saved("<stage_1_2>0</stage_1_2>" "winning 1-1 did not open 1-2")
elseif(CASE STREQUAL "shovel")
  write_progress(1_5)
  autoplay(0 --autoplay 1_5)
  expect_clean_win(1_5)
  expect_saved("<tieQiaoAcive>" "the shovel tip was not shown")
  expect_output("\"shovels_used\":[1-9]" "the tip's shovels were not used")
elseif(CASE STREQUAL "fixed_path")
  autoplay(0 --autoplay 3_6)
  expect_clean_win(3_6)
elseif(CASE STREQUAL "completed")
  write_progress(4_9)
  # The bot ends only once the completed screen has led back to the front end.
  autoplay(0 --autoplay 4_9)
  expect_clean_win(4_9)
  expect_saved("<stage_4_9>[1-3]</stage_4_9>" "the last stage's rating was not stored")
elseif(CASE STREQUAL "resume")
  # Stopped in the middle of 1-2, the campaign goes on with 1-2.
  autoplay(1 --autoplay all --frames 7000)
  expect_clean_win(1_1)
  if(output MATCHES "\"stage\":\"1_2\"" OR NOT output MATCHES "\"finished\":false")
    message(FATAL_ERROR "the first run should stop during 1-2\n${output}")
  endif()
  autoplay(1 --autoplay all --frames 7000)
  expect_output("^{\"stage\":\"1_2\"" "the campaign did not resume at 1-2")
  expect_clean_win(1_2)
elseif(CASE STREQUAL "only_kind")
  # 1-2 offers 101 and 104; the poison kind is offered all the same and is all that is built.
  autoplay(0 --autoplay 1_2 --autoplay-style only:106)
  expect_output("\"built_kinds\":{\"106\":[1-9][0-9]*}}" "only the poison kind should have been built")
elseif(CASE STREQUAL "both_speeds")
  # A fast forward: the same stage at either speed ends in the same line, to the step.
  foreach(speed 1 2)
    file(REMOVE_RECURSE ${save})
    autoplay(0 --autoplay 2_8 --autoplay-speed ${speed})
    string(REGEX MATCH "{\"stage\"[^\n]*" line_${speed} "${output}")
  endforeach()
  if(NOT line_1 STREQUAL line_2 OR line_1 STREQUAL "")
    message(FATAL_ERROR "normal and double speed differ:\n${line_1}\n${line_2}")
  endif()
elseif(CASE STREQUAL "continue")
  # Rabbits far too strong: 1-1 is lost at once, without a revive, and 1-2 is played after it.
  autoplay(1 --autoplay all --autoplay-continue --autoplay-life 20 --frames 12000)
  expect_output("\"stage\":\"1_1\",\"result\":\"lose\"[^\n]*\"revives\":0,\"resets\":0"
                "1-1 should be lost at once, without a revive")
  expect_output("\"stage\":\"1_2\",\"result\":\"lose\"" "the campaign should go on past the loss of 1-1")
elseif(CASE STREQUAL "call_early")
  # The full style calls waves early from the spawn's tip while its defence holds; the others
  # never do.
  autoplay(0 --autoplay 1_3)
  expect_clean_win(1_3)
  expect_output("\"called_early\":[1-9]" "the full style called no wave early")
  file(REMOVE_RECURSE ${save})
  autoplay(0 --autoplay 1_3 --autoplay-style cheapest)
  expect_output("\"called_early\":0," "only the full style calls waves early")
elseif(CASE STREQUAL "bad_option")
  # Each case: the options, then the error that must name what is wrong with them. The soak's
  # passes are a number from 1 to 10, and only for the whole campaign.
  foreach(case "--autoplay;1-1|--autoplay needs chapter_stage"
               "--autoplay;all;--passes;0|--passes"
               "--autoplay;all;--passes;two|--passes"
               "--autoplay;1_1;--passes;2|--passes"
               "--autoplay;1_1;--autoplay-style;fastest|--autoplay-style"
               "--autoplay;1_1;--autoplay-style;random:x|--autoplay-style"
               "--autoplay;1_1;--autoplay-style;slow:0|--autoplay-style"
               "--autoplay;1_1;--autoplay-style;only:|--autoplay-style"
               "--autoplay;1_1;--autoplay-speed;3|--autoplay-speed needs 1 or 2"
               "--autoplay;1_1;--autoplay-life;-1|--autoplay-life needs a number above 0"
               "--autoplay-speed;1|go with --autoplay"
               "--autoplay;1_1;--autoplay-continue|--autoplay-continue goes with --autoplay all")
    string(REPLACE "|" ";" parts "${case}")
    list(POP_BACK parts expected)
    execute_process(COMMAND ${LAUNCHER} ${parts} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT status EQUAL 2 OR NOT err MATCHES "${expected}")
      message(FATAL_ERROR "${parts}: status ${status}, not the error \"${expected}\"\n${err}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
