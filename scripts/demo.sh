#!/usr/bin/env bash
# Builds the engine and speaks a Portuguese sentence into demo.wav with the demo voice.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)"
if [ ! -f demo-data/tts_single_db.qxdb2 ]; then
  echo "demo.sh: the demo voice is missing: demo-data/tts_single_db.qxdb2 has not been built." >&2
  echo "demo.sh: the engine, qxdb and qxsay are built in build/release." >&2
  exit 1
fi
build/release/qxsay -d demo-data/ -o demo.wav "Bom dia! O engenho fala português."
