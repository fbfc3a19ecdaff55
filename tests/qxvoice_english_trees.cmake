# The english-trees command of qxvoice on a small word list: it writes the tree file
# and the alignments, reports what it kept and the accuracy on training and held-out
# words, writes the same bytes a second time, and refuses bad arguments, a missing
# word list and a voice the tool lacks with a message.
# Run as: cmake -DQXVOICE=<qxvoice> -DWORK=<scratch folder> -P qxvoice_english_trees.cmake
cmake_minimum_required(VERSION 3.18)

if(NOT QXVOICE OR NOT WORK)
  message(FATAL_ERROR "QXVOICE and WORK must be given")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(words box fox taxi bat cat top boat coat bit fit tab cop bottle go no bone tone lot phone water
    thought knight light night right sight bright fight might tight mouse house
    hello mellow yellow fellow bbq abc dog's Box)
string(REPLACE ";" "\n" text "${words}")
file(WRITE "${WORK}/words.txt" "${text}\n")

function(run_qxvoice OUT_VAR RC_VAR ERR_VAR)
  execute_process(COMMAND "${QXVOICE}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${OUT_VAR} "${out}" PARENT_SCOPE)
  set(${RC_VAR} "${rc}" PARENT_SCOPE)
  set(${ERR_VAR} "${err}" PARENT_SCOPE)
endfunction()

foreach(run a b)
  run_qxvoice(out rc err english-trees "${WORK}/${run}.tree3" --words "${WORK}/words.txt" --held-out 5
              --alignments "${WORK}/${run}.txt")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qxvoice english-trees failed (${rc}): ${err}")
  endif()
endforeach()
foreach(suffix tree3 txt)
  file(SHA256 "${WORK}/a.${suffix}" first)
  file(SHA256 "${WORK}/b.${suffix}" second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "the .${suffix} file differs between two runs on the same input")
  endif()
endforeach()
file(STRINGS "${WORK}/a.txt" lines)
list(LENGTH lines kept)
if(NOT kept EQUAL 36)
  message(FATAL_ERROR "expected 36 aligned words (three refused, one repeated), got ${kept}")
endif()
foreach(expected "40 items" "1 not of ASCII letters" "1 repeated" "1 without a vowel letter" "1 as letter names"
                 "training: 29 words" "held out: 7 words")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report lacks \"${expected}\":\n${out}")
  endif()
endforeach()

foreach(bad "english-trees" "english-trees;${WORK}/c.tree3;--words" "english-trees;${WORK}/c.tree3;--bogus"
            "english-trees;${WORK}/c.tree3;--held-out;1" "english-trees;${WORK}/c.tree3;--min-leaf;0"
            "english-trees;${WORK}/c.tree3;--limit;x")
  run_qxvoice(out rc err ${bad})
  if(NOT rc EQUAL 2 OR err STREQUAL "")
    message(FATAL_ERROR "qxvoice ${bad} should fail with usage (got ${rc})")
  endif()
endforeach()
run_qxvoice(out rc err english-trees "${WORK}/d.tree3" --words "${WORK}/missing.txt")
if(NOT rc EQUAL 1 OR err STREQUAL "")
  message(FATAL_ERROR "a missing word list should fail with a message (got ${rc})")
endif()
run_qxvoice(out rc err english-trees "${WORK}/e.tree3" --words "${WORK}/words.txt" --voice no-such-voice)
if(NOT rc EQUAL 1 OR NOT err MATCHES "no voice")
  message(FATAL_ERROR "an unknown voice should fail with a message (got ${rc}: ${err})")
endif()
if(EXISTS "${WORK}/d.tree3" OR EXISTS "${WORK}/e.tree3")
  message(FATAL_ERROR "a failed run left a tree file")
endif()
