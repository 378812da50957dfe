# Writes the manual page plectrum.1 (and plectrum.1.gz) from the program's own --help and
# --version, so its options are the program's options. Run by the build:
#   cmake -DPROGRAM=path/to/plectrum -DOUTPUT=path/to/plectrum.1 -DDATADIR=/usr/share \
#         -P man_page.cmake

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE help_status)
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE version_status
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT help_status EQUAL 0 OR NOT version_status EQUAL 0)
  message(FATAL_ERROR "man page: '${PROGRAM} --help' or '--version' failed")
endif()

# Text as troff shows it literally: backslashes and hyphens escaped, no line starting a request.
function(roff_text text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# "-h, --help" or "--size WxH": option names in bold, value names in italics.
function(roff_option_label label out)
  string(REPLACE ", " ";" forms "${label}")
  set(result "")
  foreach(form IN LISTS forms)
    string(REGEX MATCH "^([^ ]+)( (.+))?$" _ "${form}")
    roff_text("${CMAKE_MATCH_1}" name)
    set(piece "\\fB${name}\\fR")
    if(CMAKE_MATCH_3)
      roff_text("${CMAKE_MATCH_3}" value)
      string(APPEND piece " \\fI${value}\\fR")
    endif()
    if(result)
      string(APPEND result ", ")
    endif()
    string(APPEND result "${piece}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Semicolons would split CMake's lists: they stand aside as a control character meanwhile.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(description "")
set(options "")
set(in_options FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^Usage:" OR line STREQUAL "")
    continue()
  elseif(line STREQUAL "Options:")
    set(in_options TRUE)
  elseif(in_options AND line MATCHES "^ +(-[^ ].*[^ ])  +([^ ].*)$")
    string(STRIP "${CMAKE_MATCH_1}" label)
    set(text "${CMAKE_MATCH_2}")
    roff_option_label("${label}" label)
    roff_text("${text}" text)
    string(APPEND options ".TP\n${label}\n${text}\n")
  elseif(in_options AND options AND line MATCHES "^ +([^ -].*)$")
    # A long help goes on under itself: the next line of the same paragraph.
    roff_text("${CMAKE_MATCH_1}" text)
    string(APPEND options "${text}\n")
  elseif(NOT in_options)
    roff_text("${line}" line)
    string(APPEND description "${line}\n")
  else()
    message(FATAL_ERROR "man page: cannot read this line of --help: '${line}'")
  endif()
endforeach()
if(NOT options)
  message(FATAL_ERROR "man page: --help lists no options")
endif()

roff_text("${version}" version)
file(WRITE ${OUTPUT} ".TH PLECTRUM 1 \"\" \"${version}\" \"User Commands\"
.SH NAME
plectrum \\- a virtual six\\-string guitar
.SH SYNOPSIS
.B plectrum
[\\fIOPTION\\fR]...
.SH DESCRIPTION
${description}.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/plectrum/settings.db
Settings and saved chords (\\fI~/.local/share/plectrum/settings.db\\fR when XDG_DATA_HOME is
not set).
.TP
.I ${DATADIR}/plectrum/house_ads
The house ad cards, read from \\fI../share/plectrum\\fR beside the folder of the program.
.TP
.I /usr/share/sounds/sf2/default\\-GM.sf2
The General MIDI SoundFont whose guitar the program plays, unless \\fB\\-\\-soundfont\\fR names
another.
")
execute_process(COMMAND gzip -9nc ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
  message(FATAL_ERROR "man page: gzip failed")
endif()
