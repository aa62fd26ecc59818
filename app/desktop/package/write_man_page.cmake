# Writes the manual page plumtoddle(6) from the program's own --help, so the
# two never disagree, with the files and settings it reads.
#   cmake -DEXE=plumtoddle -DOUT=plumtoddle.6 -DVERSION=1.0.0 -P write_man_page.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND "${EXE}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --help failed (${status})")
endif()

function(roff text out)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Semicolons are list separators to CMake: carried through as a mark.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(description "")
set(options "")
set(part usage)
foreach(line IN LISTS lines)
  string(STRIP "${line}" stripped)
  if(part STREQUAL "usage")
    if(stripped STREQUAL "")
      set(part description)
      continue()
    endif()
    string(REGEX REPLACE "^usage: plumtoddle " "" stripped "${stripped}")
    roff("${stripped}" text)
    string(APPEND synopsis " ${text}")
  elseif(part STREQUAL "description")
    if(stripped STREQUAL "")
      set(part options)
      continue()
    endif()
    roff("${stripped}" text)
    string(APPEND description "${text}\n")
  elseif(line MATCHES "^  (--[a-z-]+( [A-Za-z]+)?) +(.*)$")
    roff("${CMAKE_MATCH_1}" flag)
    roff("${CMAKE_MATCH_3}" text)
    string(APPEND options ".TP\n.B ${flag}\n${text}\n")
  elseif(NOT stripped STREQUAL "")
    roff("${stripped}" text)
    string(APPEND options "${text}\n")
  endif()
endforeach()

file(WRITE "${OUT}" ".TH PLUMTODDLE 6 \"\" \"plumtoddle ${VERSION}\" \"Games\"
.SH NAME
plumtoddle \\- ${description}.SH SYNOPSIS
.B plumtoddle
${synopsis}
.SH DESCRIPTION
A child picks a character, colours a toy train and plays short learning games
(counting, bigger or smaller, matching, colours, shapes, first letters).
The mouse or a finger is the child's touch; Escape is the back key; closing the
window quits. The buttons for grown\\-ups (the privacy policy, rate, more games,
share, the parents' corner) act only past a question a grown\\-up answers.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/plumtoddle/settings.json
the settings (sound, language, the toys on the board); ~/.local/share/plumtoddle
when XDG_DATA_HOME is not set, or the folder of \\-\\-data\\-dir
.TP
.I analytics.jsonl
beside it: which screen opened and when, kept on this computer (at most 1 MB;
switched off in the parents' corner)
.TP
.I links.json
beside it: the addresses of the rate, more\\-games and share buttons
.SH ENVIRONMENT
.TP
.B PLUMTODDLE_RATE_URL, PLUMTODDLE_MORE_GAMES_URL, PLUMTODDLE_SHARE_URL
the addresses of the rate, more\\-games and share buttons (http or https)
.TP
.B PLUMTODDLE_PRIVACY_URL
the privacy policy's address
.SH EXIT STATUS
0 when the game ends normally, 1 when its window cannot be made, 2 for a bad
option or value.
")
