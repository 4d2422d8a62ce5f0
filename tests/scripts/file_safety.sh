#!/usr/bin/env bash
# Files that survive concurrent writers, planted links and kills: two runs writing into one
# folder (generate with different and with the same names, with and without --force, atlas,
# render, saves with S, report --out to one file), links planted at the targets and at every
# temporary name seen in the folder during a run, kill -9 at random moments of generate, S and
# report --out, a FIFO as the printer, and standard output that fails. Every file checked
# afterwards must be whole and equal to one writer's output. Arguments: the stellwright binary,
# the source folder.
#
# SW_FILE_ROUNDS (default 2) sets the rounds of the concurrent runs, SW_KILL_RUNS (default 25)
# the killed runs of each command, SW_KILL_SECONDS (default 12) the time they may take in all and
# SW_KILL_COUNT (default 30) the sectors of each killed generate (more for a fast build, so that
# the kills land while it writes); SW_FILE_VERBOSE=1 prints the figures.
set -uo pipefail
bin="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
rounds="${SW_FILE_ROUNDS:-2}"
killRuns="${SW_KILL_RUNS:-25}"
killSeconds="${SW_KILL_SECONDS:-12}"
killCount="${SW_KILL_COUNT:-30}"
fail=0
checked=0
bad=0
problems=0
problem() {
  problems=$((problems + 1))
  if [ $problems -le 20 ]; then echo "FAIL: $*" >&2; fi
  fail=1
}
# same FILE REFERENCE...: FILE must equal one of the references.
same() {
  local file="$1" ref
  shift
  checked=$((checked + 1))
  for ref in "$@"; do
    if cmp -s "$file" "$ref"; then return 0; fi
  done
  bad=$((bad + 1))
  problem "$file is not whole: it equals none of $*"
}
note() {
  if [ "${SW_FILE_VERBOSE:-}" = 1 ]; then echo "$*"; fi
}
# pairs FOLDER PREFIX: each of FOLDER/PREFIX001 ... 100 .SEC and .DOC is A's or B's, both of a
# pair from the same run (a .DOC describes its own sector).
pairs() {
  local n
  for n in $(seq -w 1 100); do
    if cmp -s "$1/$2$n.SEC" "ref/A$n.SEC"; then
      same "$1/$2$n.DOC" "ref/A$n.DOC"
    else
      same "$1/$2$n.SEC" "ref/B$n.SEC"
      same "$1/$2$n.DOC" "ref/B$n.DOC"
    fi
  done
}

# References: what one writer alone writes.
"$bin" generate --seed 100 --count 100 --out ref --name A >/dev/null || problem "reference A"
"$bin" generate --seed 300 --count 100 --out ref --name B >/dev/null || problem "reference B"
"$bin" --headless --keys 'LSAMPLE{Enter}{Enter}SREF{Enter}' C P T 2>/dev/null
mv REF.SEC ref/SAVED.SEC || problem "reference save"
"$bin" report "$src/data/SAMPLE.SEC" --out ref/sample.txt || problem "reference report"
"$bin" report ref/A001.SEC ref/A002.SEC --out ref/two.txt || problem "reference report of two"
"$bin" generate --seed 100 --count "$killCount" --out refK --name A >/dev/null || problem "reference of $killCount"
"$bin" report ref/A0[0-4]*.SEC --out ref/forty.txt || problem "reference report of forty"

# --- Two generate runs into one folder, different names: each writes only its own files. ---
for ((round = 1; round <= rounds; round++)); do
  rm -rf both
  "$bin" generate --seed 100 --count 100 --out both --name A >/dev/null 2>errA &
  a=$!
  "$bin" generate --seed 300 --count 100 --out both --name B >/dev/null 2>errB &
  b=$!
  wait "$a" || problem "generate A, round $round: $(cat errA)"
  wait "$b" || problem "generate B, round $round: $(cat errB)"
  for f in ref/A*.SEC ref/A*.DOC ref/B*.SEC ref/B*.DOC; do same "both/${f#ref/}" "$f"; done
  [ "$(ls both | wc -l)" = 400 ] || problem "round $round: $(ls both | wc -l) files, not 400"
done

# --- The same names: with --force every file is one run's or the other's (the second run's,
# as it waits for the first); without it one run writes and the other refuses, writing nothing.
# Every .SEC has its own .DOC. ---
for force in --force ""; do
  for ((round = 1; round <= rounds; round++)); do
    rm -rf same
    "$bin" generate --seed 100 --count 100 --out same --name S $force >/dev/null 2>errA &
    a=$!
    "$bin" generate --seed 300 --count 100 --out same --name S $force >/dev/null 2>errB &
    b=$!
    wait "$a"
    codeA=$?
    wait "$b"
    codeB=$?
    case "$force:$((codeA + codeB))" in
      --force:0 | :1) ;;
      *) problem "same names ${force:-without --force}, round $round: exit codes $codeA, $codeB" ;;
    esac
    if [ -z "$force" ] && ! grep -hq "exists (--force replaces it); nothing written" errA errB; then
      problem "same names without --force, round $round: $(cat errA errB)"
    fi
    pairs same S
    [ "$(ls -A same | wc -l)" = 200 ] || problem "same names $force, round $round: $(ls -A same)"
  done
done

# --- Two atlases and two renders into one folder at once: the second waits for the first, and
# the folder holds the last run's files, never a mix. ---
"$bin" atlas "$src/data/SAMPLE.SEC" --out ref/atlasS --scale 1 --date 2024-05-17 >/dev/null ||
  problem "reference atlas S"
"$bin" atlas ref/A001.SEC --out ref/atlasA --scale 1 --date 2024-05-17 >/dev/null ||
  problem "reference atlas A"
# render draws one system, at 85 in both sectors, so that both runs write the same names.
renderOnly=(--system 85)
"$bin" render "$src/data/SAMPLE.SEC" "${renderOnly[@]}" --out ref/renderS --scale 1 \
  --date 2024-05-17 >/dev/null || problem "reference render S"
"$bin" render ref/A001.SEC "${renderOnly[@]}" --out ref/renderA --scale 1 --date 2024-05-17 \
  >/dev/null || problem "reference render A"
for command in atlas render; do
  only=()
  [ "$command" = render ] && only=("${renderOnly[@]}")
  for ((round = 1; round <= rounds; round++)); do
    rm -rf shared
    "$bin" "$command" "$src/data/SAMPLE.SEC" "${only[@]}" --out shared --scale 1 \
      --date 2024-05-17 >/dev/null 2>errA &
    a=$!
    "$bin" "$command" ref/A001.SEC "${only[@]}" --out shared --scale 1 --date 2024-05-17 \
      >/dev/null 2>errB &
    b=$!
    wait "$a" || problem "$command S, round $round: $(cat errA)"
    wait "$b" || problem "$command A, round $round: $(cat errB)"
    last=""
    for ref in "ref/${command}S" "ref/${command}A"; do
      cmp -s shared/index.html "$ref/index.html" && last="$ref"
    done
    if [ -z "$last" ]; then
      problem "$command, round $round: index.html is neither run's"
      continue
    fi
    # Every file is the last run's own, and the folder holds nothing else, not even in its list.
    for f in "$last"/* "$last/.stellwright-files"; do same "shared/${f#"$last"/}" "$f"; done
    [ "$(ls -A shared)" = "$(ls -A "$last")" ] ||
      problem "$command, round $round: the folder holds other files than the last run's"
    [ -e shared/.stellwright.lock ] && problem "$command, round $round: the lock file is left"
  done
done

# --- Two headless runs saving with S, 30 times each, into one folder: no false warning. ---
saves=""
plainSaves=""
for ((i = 0; i < 30; i++)); do
  saves+="SAAA{Enter}{Shot s$i}"
  plainSaves+="SAAA{Enter}"
done
mkdir -p saving
(cd saving && "$bin" --headless --keys "LSAMPLE{Enter}{Enter}$saves" --screens shotsA C P T \
  2>../errA) &
a=$!
(cd saving && "$bin" --headless --keys "LSAMPLE{Enter}{Enter}${saves//AAA/BBB}" --screens shotsB \
  C P T 2>../errB) &
b=$!
wait "$a" || problem "saving AAA: $(cat errA)"
wait "$b" || problem "saving BBB: $(cat errB)"
warnings=$(cat saving/shots?/s*.txt | grep -c "Unable to save" || true)
[ "$warnings" = 0 ] || problem "$warnings false warnings while saving"
same saving/AAA.SEC ref/SAVED.SEC
same saving/BBB.SEC ref/SAVED.SEC

# --- Two reports to one file at once: the file is one report, never a splice. ---
for ((round = 1; round <= rounds * 3; round++)); do
  "$bin" report "$src/data/SAMPLE.SEC" --out shared.txt 2>errA &
  a=$!
  "$bin" report ref/A001.SEC ref/A002.SEC --out shared.txt 2>errB &
  b=$!
  wait "$a" || problem "report one, round $round: $(cat errA)"
  wait "$b" || problem "report two, round $round: $(cat errB)"
  same shared.txt ref/sample.txt ref/two.txt
done

# --- Links planted at the targets and at every temporary name seen during a run. ---
echo "outside the folder" >victim
mkdir -p linked
ln -s "$tmp/victim" linked/L2.SEC
"$bin" generate --seed 100 --count 3 --out linked --name L --force >/dev/null 2>err
[ $? = 1 ] || problem "generate over a link: exit code, not 1"
grep -q "L2.SEC (a symbolic link, not a regular file)" err || problem "link: $(cat err)"
"$bin" report "$src/data/SAMPLE.SEC" --out linked/L2.SEC 2>err
[ $? = 1 ] || problem "report over a link: exit code, not 1"
rm -rf watched
mkdir watched
"$bin" generate --seed 100 --count 100 --out watched --name W >/dev/null 2>errA &
a=$!
planted=0
while kill -0 "$a" 2>/dev/null; do
  for f in watched/.swtmp-*; do
    [ -e "$f" ] || [ -L "$f" ] || continue
    [ -L "$f" ] && continue
    # Taken while the run writes it; free again once renamed: a link put there must never be
    # written through by any later file.
    until ln -s "$tmp/victim" "$f" 2>/dev/null; do kill -0 "$a" 2>/dev/null || break; done
    [ -L "$f" ] && planted=$((planted + 1))
  done
done
wait "$a" || problem "generate with links planted: $(cat errA)"
[ "$(cat victim)" = "outside the folder" ] || problem "a planted link was written through"
for n in $(seq -w 1 100); do
  same "watched/W$n.SEC" "ref/A$n.SEC"
  same "watched/W$n.DOC" "ref/A$n.DOC"
done
(cd watched && "$bin" --headless --keys 'L{Shot list}' --screens ../listing C P T >/dev/null 2>&1)
grep -q "swtmp" listing/list.txt && problem "the load menu lists temporary names"
note "links planted at temporary names seen during a run: $planted"

# --- kill -9 at random moments: no target is ever cut or mixed. ---
killed=0
runs=0
start=$SECONDS
mkdir -p killgen killsave killreport
while [ $runs -lt "$killRuns" ] && [ $((SECONDS - start)) -lt "$killSeconds" ]; do
  runs=$((runs + 1))
  "$bin" generate --seed 100 --count "$killCount" --out killgen --name A --force >/dev/null 2>&1 &
  g=$!
  (cd killsave && exec "$bin" --headless --keys "LSAMPLE{Enter}{Enter}${saves//\{Shot s[0-9]*\}/}" \
    C P T >/dev/null 2>&1) &
  s=$!
  "$bin" report ref/A0[0-4]*.SEC --out killreport/out.txt >/dev/null 2>&1 &
  r=$!
  sleep "$(printf '0.%03d' $((RANDOM % 150)))"
  for p in $g $s $r; do kill -9 "$p" 2>/dev/null && killed=$((killed + 1)); done
  wait $g $s $r 2>/dev/null
  for f in killgen/*.SEC killgen/*.DOC; do [ -e "$f" ] && same "$f" "refK/${f#killgen/}"; done
  [ -e killsave/AAA.SEC ] && same killsave/AAA.SEC ref/SAVED.SEC
  [ -e killreport/out.txt ] && same killreport/out.txt ref/forty.txt
done
left=$(ls -A killgen killsave killreport | grep -c '^\.swtmp-' || true)
note "killed runs: $runs rounds, $killed processes killed, $left temporary files left behind"
# Left-overs are harmless: a later run into the same folders works and never lists them.
"$bin" generate --seed 100 --count "$killCount" --out killgen --name A --force >/dev/null ||
  problem "generate after the kills"
for f in refK/*; do same "killgen/${f#refK/}" "$f"; done

# --- A FIFO without a reader as the printer: the run ends and says so once. ---
mkfifo printer.fifo
timeout 60 "$bin" --headless --printer printer.fifo --keys 'Y66{Enter}Y' C T >/dev/null 2>err
code=$?
[ $code = 0 ] || problem "FIFO printer: exit code $code (124: it hung)"
[ "$(grep -c 'printer output could not be written: cannot open printer.fifo' err)" = 1 ] ||
  problem "FIFO printer message: $(cat err)"

# --- A FIFO whose reader takes nothing: D A fills the pipe, and the run still ends, saying so
# once (a write the printer takes no bytes of for 2 seconds fails). ---
mkfifo stalled.fifo
sleep 100 <stalled.fifo &
reader=$!
timeout 60 "$bin" --headless --printer stalled.fifo --keys 'LSAMPLE{Enter}{Enter}DA{Enter}' \
  --max-seconds 2000 C P T >/dev/null 2>err
code=$?
kill "$reader" 2>/dev/null
wait "$reader" 2>/dev/null
[ $code = 0 ] || problem "stalled FIFO printer: exit code $code (124: it hung)"
[ "$(grep -c 'printer output could not be written: cannot write to stalled.fifo (the printer took no bytes for 2 seconds)' err)" = 1 ] ||
  problem "stalled FIFO printer message: $(cat err)"

# --- A link planted as the printer's own file is not followed; a --printer link is. ---
mkdir -p planted/run
printf 'mine\n' >planted/victim
ln -s ../victim planted/run/LPT1.PRN
(cd planted/run && timeout 60 "$bin" --headless --keys 'LSAMPLE{Enter}{Enter}DA{Enter}' C P T \
  >/dev/null 2>../err)
[ "$(cat planted/victim)" = mine ] || problem "D A appended through a planted LPT1.PRN link"
[ "$(grep -c 'printer output could not be written: cannot open LPT1.PRN (a symbolic link' planted/err)" = 1 ] ||
  problem "planted LPT1.PRN link message: $(cat planted/err)"
(cd planted/run && timeout 60 "$bin" --headless --printer LPT1.PRN --keys 'LSAMPLE{Enter}{Enter}DA{Enter}' \
  C P T >/dev/null 2>../err)
[ "$(wc -c <planted/victim)" -gt 100000 ] || problem "--printer LPT1.PRN (a link named) printed nothing: $(cat planted/err)"

# --- Standard output that fails: /dev/full is an error, a closed pipe ends quietly. ---
if [ -w /dev/full ]; then
  "$bin" report "$src/data/SAMPLE.SEC" >/dev/full 2>err
  [ $? = 1 ] || problem "report > /dev/full: exit code not 1"
  grep -q "cannot write to standard output (no space left on device)" err ||
    problem "report > /dev/full: $(cat err)"
fi
(
  trap '' PIPE
  "$bin" report ref/A001.SEC ref/A002.SEC 2>err | true
  exit "${PIPESTATUS[0]}"
)
code=$?
[ $code = 1 ] || problem "report into a closed pipe (SIGPIPE ignored): exit code $code, not 1"
[ ! -s err ] || problem "report into a closed pipe: $(cat err)"

[ $problems -le 20 ] || echo "FAIL: ... $problems failures in all" >&2
note "files checked: $checked, not whole: $bad"
exit $fail
