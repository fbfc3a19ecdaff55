#!/usr/bin/env bash
# Builds the engine, makes the demo data once under build/demo-data (the lexicon from
# Debian's word list and analysers, the English letter-to-sound trees from Debian's
# American word list transcribed by eSpeak NG, the recording script picked from the
# project's sentences and Debian's fortunes, the voice recorded from it), and speaks a
# Portuguese sentence into demo.wav. The data is made again only when its inputs
# change: the sentences, the fortunes, the word lists, the analysers, the recording
# tool's package versions or the qxvoice program itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$jobs" --target qxvoice qxsay

data=build/demo-data
sentences=tools/voice/demo_sentences.txt
fortunes=/usr/share/games/fortunes/brasil
words=/usr/share/dict/brazilian
english=/usr/share/dict/american-english
analysers=(/usr/share/apertium/apertium-es-pt/pt-es.automorf.bin /usr/share/apertium/apertium-pt-gl/pt-gl.automorf.bin)
stamp=$( (cat "$sentences" "$fortunes" "$words" "$english" "${analysers[@]}" build/release/qxvoice;
  dpkg-query -W libespeak-ng1 espeak-ng-data) | sha256sum | cut -d' ' -f1)
if [ -f "$data/tts_single_db.qxdb2" ] && [ "$(cat "$data/inputs.sha256" 2>/dev/null)" = "$stamp" ]; then
  echo "demo.sh: the demo data in $data is up to date"
else
  echo "demo.sh: making the demo data in $data (a few minutes)"
  rm -rf "$data"
  mkdir -p "$data"
  build/release/qxvoice lexicon "$data/lexicon" --words "$words" --analyser "${analysers[0]}" --analyser "${analysers[1]}"
  # The English trees go beside the dictionaries, so that the corpus pass and the
  # recordings read English words as the finished data set will.
  build/release/qxvoice english-trees "$data/lexicon/data-common/dict-xlu/atmt.eng.tree3" --words "$english"
  build/release/qxvoice corpus --sentences "$sentences" --fortunes "$fortunes" --lexicon "$data/lexicon" \
    --spelling-checked --out "$data/corpus.txt" >"$data/corpus-report.txt"
  sed "/^chosen sentences:/,\$d" "$data/corpus-report.txt"
  build/release/qxvoice build "$data" --sentences "$data/corpus.txt" --lexicon "$data/lexicon" \
    --build-date "$(date -u +%Y-%m-%d)" 2>"$data/left-out.txt"
  echo "demo.sh: sentences left out (and why) are listed in $data/left-out.txt"
  echo "$stamp" >"$data/inputs.sha256"
fi
build/release/qxsay -d "$data/" -o demo.wav "Bom dia! O engenho fala português."
