#!/usr/bin/env bash
# The difficulty curve of docs/stages.md from stagesolve's report:
#   build/stagesolve --all | scripts/stagecurve.sh
awk '/clearing share/ {
  name = $1; sub(":", "", name)
  share = $0; sub(/.*clearing share /, "", share); sub("%", "", share)
  bar = ""; for (i = 0; i < share / 2; i++) bar = bar "#"
  printf "%3d %-18s %5.1f%% %s\n", n++, name, share, bar
}'
