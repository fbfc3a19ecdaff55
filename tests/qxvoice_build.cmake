# qxvoice build as the demo script runs it, on the first sentences of the project's
# own (--small): it writes one container that qxsay speaks unseen text with, the same
# bytes a second time, and it refuses bad arguments and a missing sentence file.
# qxvoice evaluate then measures the container on two held-out sentences, leaving
# out one the builder saw.
# Run as: cmake -DQXVOICE=<qxvoice> -DQXSAY=<qxsay> -DWORK=<scratch folder> -P qxvoice_build.cmake
cmake_minimum_required(VERSION 3.18)

if(NOT QXVOICE OR NOT QXSAY OR NOT WORK)
  message(FATAL_ERROR "QXVOICE, QXSAY and WORK must be given")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

foreach(run a b)
  execute_process(COMMAND "${QXVOICE}" build "${WORK}/${run}" --small
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qxvoice build failed (${rc}): ${err}")
  endif()
  foreach(line "sentences: 8 lines" "speech: [0-9.]+ minutes; [0-9]+ units" "coverage: [0-9]+ of 55 phones"
               "container: .*tts_single_db.qxdb2")
    if(NOT out MATCHES "${line}")
      message(FATAL_ERROR "'${line}' not in the report:\n${out}")
    endif()
  endforeach()
  # Nothing but the container is left behind.
  file(GLOB left RELATIVE "${WORK}/${run}" "${WORK}/${run}/*")
  if(NOT left STREQUAL "tts_single_db.qxdb2")
    message(FATAL_ERROR "qxvoice build left ${left}")
  endif()
endforeach()
file(SHA256 "${WORK}/a/tts_single_db.qxdb2" first)
file(SHA256 "${WORK}/b/tts_single_db.qxdb2" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two builds of the same sentences differ")
endif()

execute_process(COMMAND "${QXSAY}" -d "${WORK}/a/" -o "${WORK}/demo.wav" "Bom dia! O engenho fala português."
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qxsay failed (${rc}): ${err}")
endif()
file(SIZE "${WORK}/demo.wav" size)
# At least a second of 16-bit speech at 22050 Hz after the header.
if(size LESS 44144)
  message(FATAL_ERROR "demo.wav holds ${size} bytes")
endif()

file(WRITE "${WORK}/held-out.txt" "A biblioteca da escola fica aberta até as oito da noite.\n"
  "Amanhã cedo vamos visitar o museu de ciências.\n")
file(WRITE "${WORK}/seen.txt" "Amanhã cedo vamos visitar o museu de ciências.\n")
execute_process(COMMAND "${QXVOICE}" evaluate "${WORK}/a" --text "${WORK}/held-out.txt" --exclude "${WORK}/seen.txt"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qxvoice evaluate failed (${rc}): ${err}")
endif()
foreach(line "2 lines, 1 evaluated, 1 seen by the builder"
             "phones: [0-9]+ with a target in [0-9]+ phrases; whole-phone units [0-9]+ \\([0-9.]+%\\), half-phone back-off [0-9]+"
             "removed 0 \\(0.0%\\)" "mel-cepstral distortion: [0-9]+\\.[0-9]+ dB")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "'${line}' not in the evaluation report:\n${out}")
  endif()
endforeach()
if(NOT err MATCHES "not evaluated, the builder saw line 2")
  message(FATAL_ERROR "the line the builder saw is not named: ${err}")
endif()

foreach(args "build" "build;${WORK}/c;--frobnicate" "build;${WORK}/c;--sentences" "evaluate" "evaluate;${WORK}/a;--text")
  execute_process(COMMAND "${QXVOICE}" ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "usage")
    message(FATAL_ERROR "qxvoice ${args}: exit code ${rc}, stderr ${err}")
  endif()
endforeach()
execute_process(COMMAND "${QXVOICE}" build "${WORK}/c" --sentences "${WORK}/none.txt"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES "none.txt")
  message(FATAL_ERROR "a missing sentence file: exit code ${rc}, stderr ${err}")
endif()
