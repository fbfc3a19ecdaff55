#!/usr/bin/env bash
# Builds the engine and speaks a Portuguese sentence into demo.wav with the demo voice.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)"
if [ ! -f demo-data/tts_single_db.qxdb2 ]; then
  echo "demo.sh: no demo voice yet: speaking written text needs the word analysis (lexicon and" >&2
  echo "demo.sh: letter-to-sound rules), which is not built so far; the back end speaks phones already." >&2
  echo "demo.sh: the engine, qxdb and qxsay are built in build/release." >&2
  exit 1
fi
build/release/qxsay -d demo-data/ -o demo.wav "Bom dia! O engenho fala português."
