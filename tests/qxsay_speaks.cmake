# qxsay tried as a new user would: write the synthetic test voice with qxtestvoice,
# ask both programs for help, make the usual mistakes (no text, a folder without a
# container, an unknown option), then speak typed text (UTF-8, as a terminal gives
# it) into a WAV file, from standard input, into a Sun AU file from the container
# file itself, and with the empty lexicon; every file must hold real speech.
# Run as: cmake -DQXSAY=<qxsay> -DQXTESTVOICE=<qxtestvoice> -DWORK=<scratch folder> -P qxsay_speaks.cmake
cmake_minimum_required(VERSION 3.18)

if(NOT QXSAY OR NOT QXTESTVOICE OR NOT WORK)
  message(FATAL_ERROR "QXSAY, QXTESTVOICE and WORK must be given")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs a program; sets out, err and rc in the caller's scope.
function(run)
  cmake_parse_arguments(RUN "" "INPUT" "COMMAND" ${ARGN})
  if(RUN_INPUT)
    execute_process(COMMAND ${RUN_COMMAND} INPUT_FILE "${RUN_INPUT}" WORKING_DIRECTORY "${WORK}"
      OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r)
  else()
    execute_process(COMMAND ${RUN_COMMAND} WORKING_DIRECTORY "${WORK}"
      OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r)
  endif()
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
  set(rc "${r}" PARENT_SCOPE)
endfunction()

function(expect_rc expected what)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${what}: exit code ${rc}, expected ${expected}\nstdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

function(expect_match text regex what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: '${regex}' not found in:\n${text}")
  endif()
endfunction()

# Little-endian unsigned 32-bit value at byte offset in a file.
function(read_u32 file offset var)
  file(READ "${file}" hex OFFSET ${offset} LIMIT 4 HEX)
  string(SUBSTRING "${hex}" 0 2 b0)
  string(SUBSTRING "${hex}" 2 2 b1)
  string(SUBSTRING "${hex}" 4 2 b2)
  string(SUBSTRING "${hex}" 6 2 b3)
  math(EXPR value "0x${b3}${b2}${b1}${b0}")
  set(${var} ${value} PARENT_SCOPE)
endfunction()

# Checks that the audio data is not silence: of eight stretches of 400 bytes spread
# over the data, at least three must be loud (more than a quarter of their bytes
# neither 00 nor FF, the high bytes of quiet 16-bit samples, and at least 20 byte
# values), since pauses between sentences and phrases are silent.
function(expect_sound file data_offset data_bytes what)
  set(loud_stretches 0)
  foreach(k RANGE 0 7)
    math(EXPR at "${data_offset} + (${data_bytes} - 400) * ${k} / 7")
    file(READ "${file}" hex OFFSET ${at} LIMIT 400 HEX)
    string(REGEX MATCHALL ".." bytes "${hex}")
    set(loud 0)
    set(seen "")
    foreach(b IN LISTS bytes)
      if(NOT b STREQUAL "00" AND NOT b STREQUAL "ff")
        math(EXPR loud "${loud} + 1")
      endif()
      list(APPEND seen ${b})
    endforeach()
    list(REMOVE_DUPLICATES seen)
    list(LENGTH seen distinct)
    if(loud GREATER 100 AND distinct GREATER_EQUAL 20)
      math(EXPR loud_stretches "${loud_stretches} + 1")
    endif()
  endforeach()
  if(loud_stretches LESS 3)
    message(FATAL_ERROR "${what}: the audio sounds like silence (${loud_stretches} of 8 stretches loud)")
  endif()
endfunction()

# A 16-bit WAVE file of at least min_seconds of sound.
function(expect_wave file min_seconds what)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${what}: ${file} was not written")
  endif()
  file(SIZE "${file}" size)
  file(READ "${file}" head LIMIT 16 HEX)
  if(NOT head MATCHES "^52494646........57415645666d7420$")
    message(FATAL_ERROR "${what}: not a WAVE file (starts ${head})")
  endif()
  read_u32("${file}" 40 data_size)
  math(EXPR expected "${size} - 44")
  if(NOT data_size EQUAL expected)
    message(FATAL_ERROR "${what}: data size ${data_size} in a file of ${size} bytes")
  endif()
  math(EXPR min_bytes "${min_seconds} * 44100")
  if(data_size LESS min_bytes)
    message(FATAL_ERROR "${what}: only ${data_size} bytes of speech, expected at least ${min_seconds} s")
  endif()
  expect_sound("${file}" 44 ${data_size} "${what}")
endfunction()

# --- help and mistakes --------------------------------------------------------------
run(COMMAND "${QXSAY}" --help)
expect_rc(0 "qxsay --help")
foreach(needle "usage: qxsay" "-d DATA" "-o OUT" "-f FORMAT" "qxtestvoice" "example:")
  expect_match("${out}" "${needle}" "qxsay --help")
endforeach()
run(COMMAND "${QXTESTVOICE}" --help)
expect_rc(0 "qxtestvoice --help")
expect_match("${out}" "usage: qxtestvoice" "qxtestvoice --help")
expect_match("${out}" "qxsay -d DIR" "qxtestvoice --help")

run(COMMAND "${QXSAY}")
expect_rc(2 "qxsay without text")
expect_match("${err}" "no text given" "qxsay without text")
expect_match("${err}" "--help" "qxsay without text")
run(COMMAND "${QXSAY}" --volume 3 "Oi")
expect_rc(2 "qxsay with an unknown option")
expect_match("${err}" "unknown option --volume" "qxsay with an unknown option")
run(COMMAND "${QXSAY}" -f mp3 "Oi")
expect_rc(2 "qxsay with an unknown format")
expect_match("${err}" "unknown format mp3" "qxsay with an unknown format")
run(COMMAND "${QXTESTVOICE}")
expect_rc(2 "qxtestvoice without a folder")
expect_match("${err}" "no folder given" "qxtestvoice without a folder")

file(MAKE_DIRECTORY "${WORK}/empty")
run(COMMAND "${QXSAY}" -d "${WORK}/empty" -o "${WORK}/never.wav" "Oi")
expect_rc(1 "qxsay on a folder without a container")
expect_match("${err}" "tts_single_db.qxdb2" "qxsay on a folder without a container")
expect_match("${err}" "qxtestvoice" "qxsay on a folder without a container")

# --- speaking -------------------------------------------------------------------------
run(COMMAND "${QXTESTVOICE}" "${WORK}/voice")
expect_rc(0 "qxtestvoice")
if(NOT EXISTS "${WORK}/voice/tts_single_db.qxdb2")
  message(FATAL_ERROR "qxtestvoice wrote no container")
endif()

# Typed text: UTF-8 with accents, commas, a question, a hyphenated word, an acronym
# and an English word.
run(COMMAND "${QXSAY}" -d "${WORK}/voice" -o "${WORK}/typed.wav"
    "Bom dia, João! Você viu o guarda-chuva da IBM e o mouse?")
expect_rc(0 "qxsay on typed text")
expect_match("${out}" "typed.wav: [0-9]+\\.[0-9][0-9] s of speech" "qxsay on typed text")
expect_wave("${WORK}/typed.wav" 2 "typed text")

file(WRITE "${WORK}/text.txt" "Tudo bem?\nSim, obrigado.\n")
run(COMMAND "${QXSAY}" -d "${WORK}/voice/" -o "${WORK}/stdin.wav" - INPUT "${WORK}/text.txt")
expect_rc(0 "qxsay reading standard input")
expect_wave("${WORK}/stdin.wav" 1 "text from standard input")

run(COMMAND "${QXSAY}" -d "${WORK}/voice/tts_single_db.qxdb2" -o "${WORK}/hello.au" "Hello, tudo bem?")
expect_rc(0 "qxsay on the container file into AU")
file(READ "${WORK}/hello.au" magic LIMIT 4 HEX)
if(NOT magic STREQUAL "2e736e64")
  message(FATAL_ERROR "hello.au is not a Sun AU file")
endif()
file(SIZE "${WORK}/hello.au" au_size)
if(au_size LESS 11053)
  message(FATAL_ERROR "hello.au holds ${au_size} bytes, less than half a second of speech")
endif()
math(EXPR au_data "${au_size} - 28")
expect_sound("${WORK}/hello.au" 28 ${au_data} "the AU file")

run(COMMAND "${QXTESTVOICE}" --empty-lexicon "${WORK}/rules")
expect_rc(0 "qxtestvoice --empty-lexicon")
run(COMMAND "${QXSAY}" -d "${WORK}/rules" -o "${WORK}/rules.wav" "Bom dia, João! Você viu o guarda-chuva?")
expect_rc(0 "qxsay with the empty lexicon")
expect_wave("${WORK}/rules.wav" 1 "the empty lexicon")
