# The corpus command of qxvoice on a few sentences and a small fortune file: it
# reports the pool, the coverage and the minutes of speech, prints and writes the
# chosen sentences (each one of the pool), does the same on a second run, and
# refuses bad arguments and files it cannot read with a message.
# Run as: cmake -DQXVOICE=<qxvoice> -DWORK=<scratch folder> -P qxvoice_corpus.cmake
cmake_minimum_required(VERSION 3.18)

if(NOT QXVOICE OR NOT WORK)
  message(FATAL_ERROR "QXVOICE and WORK must be given")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/sentences.txt"
  "# a few sentences\n"
  "O gato comeu o peixe na cozinha.\n"
  "A menina viu a montanha de longe.\n"
  "O filho do vizinho trabalha numa oficina.\n"
  "Quem deixou a torneira aberta a noite toda?\n"
  "Ele tem 3 gatos.\n")
file(WRITE "${WORK}/fortunes.txt"
  "Porque a galinha atravessa a rua?\nPorque o upstream mandou!\n\t-- Fulano\n%\n"
  "Quem espera sempre alcança\n%\nO Sr. Silva chegou cedo.\n")

function(run_qxvoice OUT_VAR RC_VAR ERR_VAR)
  execute_process(COMMAND "${QXVOICE}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${OUT_VAR} "${out}" PARENT_SCOPE)
  set(${RC_VAR} "${rc}" PARENT_SCOPE)
  set(${ERR_VAR} "${err}" PARENT_SCOPE)
endfunction()

set(args corpus --sentences "${WORK}/sentences.txt" --fortunes "${WORK}/fortunes.txt" --min-count 1)
run_qxvoice(first rc err ${args} --out "${WORK}/a.txt")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qxvoice corpus failed (${rc}): ${err}")
endif()
run_qxvoice(second rc err ${args} --out "${WORK}/b.txt")
# Only the time taken may differ.
string(REGEX REPLACE "analysed in [0-9.]+ s" "" first_untimed "${first}")
string(REGEX REPLACE "analysed in [0-9.]+ s" "" second_untimed "${second}")
if(NOT first_untimed STREQUAL second_untimed)
  message(FATAL_ERROR "two runs on the same input differ:\n${first}\n---\n${second}")
endif()
file(READ "${WORK}/a.txt" chosen_a)
file(READ "${WORK}/b.txt" chosen_b)
if(chosen_a STREQUAL "" OR NOT chosen_a STREQUAL chosen_b)
  message(FATAL_ERROR "the chosen sentences are empty or differ between runs:\n${chosen_a}\n---\n${chosen_b}")
endif()
foreach(expected "4 kept" "1 digit" "1 stop inside" "pool: 7 sentences" "coverage: " "100.0%" "minutes of speech"
                 "chosen sentences:")
  string(FIND "${first}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report lacks \"${expected}\":\n${first}")
  endif()
endforeach()
string(REPLACE "\n" ";" lines "${chosen_a}")
set(pool "O gato comeu o peixe na cozinha." "A menina viu a montanha de longe."
  "O filho do vizinho trabalha numa oficina." "Quem deixou a torneira aberta a noite toda?"
  "Porque a galinha atravessa a rua?" "Porque o upstream mandou!" "Quem espera sempre alcança.")
foreach(line ${lines})
  list(FIND pool "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "chosen sentence not in the pool: ${line}")
  endif()
  string(FIND "${first}" "  ${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "chosen sentence not printed: ${line}")
  endif()
endforeach()

foreach(bad "corpus;--depth;0" "corpus;--bogus" "corpus;--min-count" "corpus;--lexicon;a;--data;b"
            "corpus;--phone-ms;-3")
  run_qxvoice(out rc err ${bad})
  if(NOT rc EQUAL 2 OR err STREQUAL "")
    message(FATAL_ERROR "qxvoice ${bad} should fail with usage (got ${rc})")
  endif()
endforeach()
foreach(bad "--sentences;${WORK}/missing.txt" "--fortunes;${WORK}/missing.txt" "--data;${WORK}/no-data"
            "--lexicon;${WORK}/no-lexicon")
  run_qxvoice(out rc err corpus --sentences "${WORK}/sentences.txt" --no-fortunes ${bad})
  if(NOT rc EQUAL 1 OR err STREQUAL "")
    message(FATAL_ERROR "qxvoice corpus ${bad} should fail with a message (got ${rc}: ${err})")
  endif()
endforeach()
