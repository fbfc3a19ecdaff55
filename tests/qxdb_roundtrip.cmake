# Round trip of the qxdb tool: pack a small folder tree with a non-zero key, list
# it, unpack it and compare every file byte for byte; then check that unpacking
# refuses names that would leave the output folder and that bad arguments fail.
# Then tree texts are written as tree images byte for byte, and bad ones refused;
# last, lexicon texts are written as the four lexicon files, and the help names the
# user-dictionary command.
# Run as: cmake -DQXDB=<qxdb> -DWORK=<scratch folder> -P qxdb_roundtrip.cmake
cmake_minimum_required(VERSION 3.18)

if(NOT QXDB OR NOT WORK)
  message(FATAL_ERROR "QXDB and WORK must be given")
endif()

file(REMOVE_RECURSE "${WORK}")
set(SRC "${WORK}/src")

# Runs qxdb with the given arguments; OUT_VAR receives stdout, RC_VAR the exit code.
function(run_qxdb OUT_VAR RC_VAR)
  execute_process(COMMAND "${QXDB}" ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${OUT_VAR} "${out}" PARENT_SCOPE)
  set(${RC_VAR} "${rc}" PARENT_SCOPE)
  set(last_stderr "${err}" PARENT_SCOPE)
endfunction()

function(expect_success)
  run_qxdb(out rc ${ARGN})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qxdb ${ARGN} failed (${rc}): ${last_stderr}")
  endif()
endfunction()

function(expect_failure)
  run_qxdb(out rc ${ARGN})
  if(rc EQUAL 0)
    message(FATAL_ERROR "qxdb ${ARGN} succeeded but should fail")
  endif()
  if(last_stderr STREQUAL "")
    message(FATAL_ERROR "qxdb ${ARGN} failed without a message")
  endif()
endfunction()

# --- the source tree --------------------------------------------------------
file(WRITE "${SRC}/db_build.date" "2024-01-01\n")
file(WRITE "${SRC}/dict-xlu/wab.txt2" "casa\ncafé\n")
file(WRITE "${SRC}/nested/deeper/with space.txt" "a line with blanks\r\n")
file(WRITE "${SRC}/empty.bin" "")
# Every byte value but zero, which CMake strings cannot hold.
set(all_bytes "")
foreach(b RANGE 1 255)
  string(ASCII ${b} c)
  string(APPEND all_bytes "${c}")
endforeach()
file(WRITE "${SRC}/nested/bytes.bin" "${all_bytes}")
# A binary file with zero bytes: a container of its own.
file(WRITE "${WORK}/inner/x.dat" "xyz")
expect_success(pack "${WORK}/inner" "${SRC}/nested/inner.qxdb2" --key 3)

file(GLOB_RECURSE src_files LIST_DIRECTORIES false RELATIVE "${SRC}" "${SRC}/*")
list(SORT src_files)
list(LENGTH src_files file_count)

# --- pack --------------------------------------------------------------------
set(PACKED "${WORK}/packed.qxdb2")
expect_success(pack "${SRC}" "${PACKED}" --key 201 --prefix data-common)

# Header: row count, name length 512, key 201 (0xC9), all little-endian.
file(READ "${PACKED}" header LIMIT 12 HEX)
math(EXPR count_hex "${file_count}" OUTPUT_FORMAT HEXADECIMAL)
string(REGEX REPLACE "^0x" "" count_hex "${count_hex}")
string(LENGTH "${count_hex}" count_hex_len)
if(count_hex_len EQUAL 1)
  set(count_hex "0${count_hex}")
endif()
string(TOLOWER "${count_hex}000000" expected_count)
if(NOT header STREQUAL "${expected_count}00020000c9000000")
  message(FATAL_ERROR "unexpected container header ${header} for ${file_count} files and key 201")
endif()

# Packing is reproducible when the recorded container path is the same.
expect_success(pack "${SRC}" "${WORK}/a.qxdb2" --key 201 --prefix data-common --stored-path tts_single_db.qxdb2)
expect_success(pack "${SRC}" "${WORK}/b.qxdb2" --key 201 --prefix data-common/ --stored-path tts_single_db.qxdb2)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/a.qxdb2" "${WORK}/b.qxdb2" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing the same folder twice gave different containers")
endif()

# --- list --------------------------------------------------------------------
run_qxdb(listing rc list "${PACKED}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qxdb list failed: ${last_stderr}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(listed_names "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^\t]+)\t([0-9]+)\t([0-9]+)$")
    message(FATAL_ERROR "malformed list line: '${line}'")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(size "${CMAKE_MATCH_3}")
  if(NOT name MATCHES "^data-common/(.*)$")
    message(FATAL_ERROR "listed name ${name} lacks the prefix")
  endif()
  set(relative "${CMAKE_MATCH_1}")
  file(SIZE "${SRC}/${relative}" expected_size)
  if(NOT size EQUAL expected_size)
    message(FATAL_ERROR "${name} listed with size ${size}, the file has ${expected_size}")
  endif()
  list(APPEND listed_names "${relative}")
endforeach()
if(NOT listed_names STREQUAL src_files)
  message(FATAL_ERROR "listed names (in order)\n  ${listed_names}\ndiffer from the sorted files\n  ${src_files}")
endif()

# --- unpack ------------------------------------------------------------------
set(OUT "${WORK}/unpacked")
expect_success(unpack "${PACKED}" "${OUT}")
file(GLOB_RECURSE out_files LIST_DIRECTORIES false RELATIVE "${OUT}/data-common" "${OUT}/*")
list(SORT out_files)
if(NOT out_files STREQUAL src_files)
  message(FATAL_ERROR "unpacked files\n  ${out_files}\ndiffer from\n  ${src_files}")
endif()
foreach(relative IN LISTS src_files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SRC}/${relative}" "${OUT}/data-common/${relative}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "unpacked ${relative} differs from the original")
  endif()
endforeach()

# --- unsafe names --------------------------------------------------------------
# pack stores any prefix; unpack must refuse the result as a whole.
foreach(unsafe "../escape" "/absolute" "a/../../escape")
  string(MAKE_C_IDENTIFIER "${unsafe}" tag)
  set(bad "${WORK}/bad_${tag}.qxdb2")
  expect_success(pack "${WORK}/inner" "${bad}" --prefix "${unsafe}")
  set(target "${WORK}/trap_${tag}/inside")
  expect_failure(unpack "${bad}" "${target}")
  file(GLOB_RECURSE leaked LIST_DIRECTORIES false "${WORK}/trap_${tag}/*")
  if(leaked OR EXISTS "${WORK}/escape" OR EXISTS "/absolute/x.dat")
    message(FATAL_ERROR "unpack of names under ${unsafe} wrote files: ${leaked}")
  endif()
endforeach()

# --- bad arguments and inputs ---------------------------------------------------
expect_failure()
expect_failure(frobnicate)
expect_failure(pack "${SRC}")
expect_failure(pack "${SRC}" "${WORK}/k.qxdb2" --key 256)
expect_failure(pack "${SRC}" "${WORK}/k.qxdb2" --key -1)
expect_failure(pack "${SRC}" "${WORK}/k.qxdb2" --key)
expect_failure(pack "${SRC}" "${WORK}/k.qxdb2" --bogus 1)
expect_failure(pack "${WORK}/no-such-folder" "${WORK}/k.qxdb2")
expect_failure(list)
expect_failure(list "${WORK}/no-such-file")
expect_failure(list "${SRC}/db_build.date")
expect_failure(unpack "${PACKED}")
expect_failure(unpack "${SRC}/nested/bytes.bin" "${WORK}/never")
if(EXISTS "${WORK}/never")
  message(FATAL_ERROR "unpack of a non-container created its output folder")
endif()

# --- tree ----------------------------------------------------------------------
# Expects the file written by "qxdb tree" from TEXT to hold exactly the bytes HEX.
function(expect_tree_image label text hex)
  file(WRITE "${WORK}/trees/${label}.txt" "${text}")
  expect_success(tree "${WORK}/trees/${label}.txt" "${WORK}/trees/${label}.tree3")
  file(READ "${WORK}/trees/${label}.tree3" got HEX)
  if(NOT got STREQUAL "${hex}")
    message(FATAL_ERROR "tree ${label}: wrote ${got}, expected ${hex}")
  endif()
endfunction()

# Header N=2 W=2 T=2; node 0: feature 3 'D' threshold 0, count 2, set {7, -2}, yes
# row 1 (-2), no node 1; node 1: feature 0 'T' threshold -1, count 0, yes row 0
# (-1), no row 2 (-3); then three leaf rows of two values.
set(node0 "03440000020700fefffeff0100")
set(node1 "0054ffff00fffffdff")
expect_tree_image(single
  "# a set and a threshold question\nwidth 2\nnode 3 in 7 -2 -> l1 n1\nnode 0 <= -1 -> l0 -3\nleaf 1 2\nleaf 3 4\nleaf -1 -32768\n"
  "02000202000000${node0}${node1}0100020003000400ffff0080")
# A multi-tree file: int32 count 2, then two trees without nodes.
expect_tree_image(set "tree\nleaf 5\ntree # second\nleaf 6\n"
  "02000000000001000000000500000001000000000600")

file(WRITE "${WORK}/trees/cycle.txt" "node 0 <= 1 -> n0 l1\nleaf 1\nleaf 2\n")
expect_failure(tree "${WORK}/trees/cycle.txt" "${WORK}/trees/cycle.tree3")
if(EXISTS "${WORK}/trees/cycle.tree3")
  message(FATAL_ERROR "qxdb tree wrote a file for a refused text")
endif()
expect_failure(tree "${WORK}/trees/no-such.txt" "${WORK}/trees/x.tree3")
expect_failure(tree "${WORK}/trees/cycle.txt")
run_qxdb(help rc help)
if(NOT rc EQUAL 0 OR NOT help MATCHES "qxdb tree TEXTFILE OUT" OR NOT help MATCHES "node F in")
  message(FATAL_ERROR "qxdb help does not describe the tree text format")
endif()

# --- lexicon -------------------------------------------------------------------
# Two keys of a main lexicon: the record file holds each key, its zero byte, the
# entry's fields (L: tag 6, numbers 6 216 87 0 2 0, ' ' and the form; P: K A1 73 Z
# AH0 with tag 6; P: JH I0) and a zero byte, in source order.
file(WRITE "${WORK}/lexicon/main.txt"
  "# two words\nword casa\nL 6 6 216 87 0 2 0 casa\nP K A1 73 Z AH0 tag 6\nword de\nP JH I0\n")
expect_success(lexicon "${WORK}/lexicon/main.txt" "${WORK}/lexicon/out")
foreach(name hashparams xluttsdict hashidx hashcont)
  if(NOT EXISTS "${WORK}/lexicon/out/${name}")
    message(FATAL_ERROR "qxdb lexicon did not write ${name}")
  endif()
endforeach()
file(READ "${WORK}/lexicon/out/xluttsdict" records HEX)
set(casa "63617361 00 4c 06 06 8158 57 80 02 80 20 63617361 ff 50 1c 02 49 35 03 fe 06 ff 00")
string(REPLACE " " "" casa "${casa}")
set(de "6465 00 50 1a 14 ff 00")
string(REPLACE " " "" de "${de}")
if(NOT records STREQUAL "${casa}${de}")
  message(FATAL_ERROR "qxdb lexicon wrote records ${records}, expected ${casa}${de}")
endif()
file(SIZE "${WORK}/lexicon/out/hashcont" checks_size)
file(SIZE "${WORK}/lexicon/out/hashidx" offsets_size)
math(EXPR slots "${checks_size} / 2")
math(EXPR expected_offsets "4 + 4 * ${slots}")
if(NOT offsets_size EQUAL expected_offsets OR slots LESS 2)
  message(FATAL_ERROR "hashidx of ${offsets_size} bytes for ${slots} slots")
endif()

file(WRITE "${WORK}/lexicon/tpp.txt" "dictionary tpp\nmode 1\nmagic\nword senhor\nraw 6d\n")
expect_success(lexicon "${WORK}/lexicon/tpp.txt" "${WORK}/lexicon/tpp")
foreach(name hashparams_tpp xluttsdict_tpp hashidx_tpp hashcont_tpp)
  if(NOT EXISTS "${WORK}/lexicon/tpp/${name}")
    message(FATAL_ERROR "qxdb lexicon did not write ${name}")
  endif()
endforeach()
file(READ "${WORK}/lexicon/tpp/hashparams_tpp" magic LIMIT 4 HEX)
if(NOT magic STREQUAL "4e4c5001")
  message(FATAL_ERROR "the tpp parameter file starts with ${magic}, not NLP and mode 1")
endif()

file(WRITE "${WORK}/lexicon/bad.txt" "word casa\nP K A1\nP QQ\n")
run_qxdb(out rc lexicon "${WORK}/lexicon/bad.txt" "${WORK}/lexicon/bad")
if(rc EQUAL 0 OR NOT last_stderr MATCHES "line 3" OR EXISTS "${WORK}/lexicon/bad")
  message(FATAL_ERROR "a refused lexicon text named no line or wrote files: ${last_stderr}")
endif()
file(WRITE "${WORK}/lexicon/long.txt" "word abcdefghijklmnopqrstuvwxyz012345\n")
expect_failure(lexicon "${WORK}/lexicon/long.txt" "${WORK}/lexicon/long")
expect_failure(lexicon "${WORK}/lexicon/main.txt")
expect_failure(lexicon "${WORK}/lexicon/no-such.txt" "${WORK}/lexicon/none")
if(NOT help MATCHES "qxdb lexicon SOURCE OUTDIR" OR NOT help MATCHES "dictionary main\\|tpp")
  message(FATAL_ERROR "qxdb help does not describe the lexicon text format")
endif()
if(NOT help MATCHES "qxdb userdict TEXT OUT")
  message(FATAL_ERROR "qxdb help does not describe the user-dictionary text")
endif()
