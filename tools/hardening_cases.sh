#!/usr/bin/env bash
# The damaged files, assets edits and command lines of docs/hardening.md, run against one build and summarised
# one line each. "old": a checkout of a build from before the hardening, built in TREE/build; its assets/ are
# edited in place and restored after each case. "new": TREE/BUILD (default build; build-asan runs it under the
# sanitizers), copied into an installed layout whose assets are edited instead.
# Usage: tools/hardening_cases.sh old|new TREE [case...]   (cases: 1 2 3a 3b 3c 4a 4b 4c 5 6 7 8 9 10)
set -uo pipefail
which=$1; TREE=$(cd "$2" && pwd); shift 2
cases=${*:-"1 2 3a 3b 3c 4a 4b 4c 5 6 7 8 9 10"}
W=${WORK:-/tmp/hardening-cases}/$which; mkdir -p $W
# A file system without hard links (FAT, exFAT) answers link() with EPERM.
printf '#include <errno.h>\nint link(const char *a, const char *b) { (void)a; (void)b; errno = EPERM; return -1; }\nint linkat(int fa, const char *a, int fb, const char *b, int f) { (void)fa; (void)a; (void)fb; (void)b; (void)f; errno = EPERM; return -1; }\n' > $W/nolink.c
cc -shared -fPIC -o $W/nolink.so $W/nolink.c || exit 1
PRE=""
if [ "$which" = old ]; then
  BIN=$TREE/build/shelfmatch; VAL=$TREE/build/tools/validate_assets; A=$TREE/assets
  reset_assets() { git -C $TREE checkout -q -- assets; git -C $TREE clean -qfd assets; }
  game() { SDL_AUDIODRIVER=dummy "$@"; }
  G=$BIN; LIM="prlimit --as=3000000000"
else
  B=$TREE/${BUILD:-build}; P=$W/prefix; A=$P/share/shelfmatch; VAL=$B/tools/validate_assets
  mkdir -p $P/bin; cp -f $B/shelfmatch $P/bin/shelfmatch
  # A sanitized binary needs its runtime first when the link shim is preloaded.
  asan=$(ldd $B/shelfmatch | awk '/libasan/ {print $3}'); [ -n "$asan" ] && PRE=$asan:
  reset_assets() { rm -rf $A; mkdir -p $A; cp -r $TREE/assets/. $A/; }
  G=$P/bin/shelfmatch; LIM=""; [ -z "$asan" ] && LIM="prlimit --as=3000000000"  # ASan reserves more
  game() { ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SHELFMATCH_NO_DEV_ASSETS=1 SDL_AUDIODRIVER=dummy "$@"; }
fi
run() {  # run LABEL ARGS...: the game with a fresh data folder (SEED_LEVEL: a saved level), 120 s, 3 GB
  local label=$1; shift; local D=$W/data-$label; rm -rf $D; mkdir -p $D
  [ -n "${SEED_LEVEL:-}" ] && echo "{\"format\":1,\"int\":{},\"text\":{\"model\":\"{\\\"Level\\\":$SEED_LEVEL}\"}}" > $D/prefs.json
  game timeout 120 $LIM $G "$@" --data-dir $D > $W/out-$label.txt 2>&1
  local rc=$?
  echo "  game $*: exit $rc; $(grep -E -m3 'error|rror|Exception|Nominal|exit|saved|stars' $W/out-$label.txt | cut -c1-220 | tr '\n' '|')"
}
val() { timeout 120 $LIM $VAL $A > $W/val-$1.txt 2>&1; echo "  validator: exit $?; $(grep -m2 -iE 'error|overflow|fail' $W/val-$1.txt | cut -c1-220 | tr '\n' '|')"; }
play="--headless --seed 3 --autoplay --levels 1"
py() { python3 - "$A" "$@"; }
for c in $cases; do
  reset_assets
  echo "== case $c ($which)"
  case $c in
  1) py <<'P'
import json,sys; p=sys.argv[1]+'/Prefabs/GoodsLayer.json'; d=json.load(open(p))
d["children"].append({"template":"Prefabs/GoodsLayer","name":"Again"}); json.dump(d,open(p,'w'))
P
     run c1 $play; val c1;;
  2) py <<'P'
import json,sys; p=sys.argv[1]+'/Prefabs/GoodsLayer.json'; d=json.load(open(p))
d["children"].append("@@"); n=20000
deep='{"name":"n","children":['*n+'{"name":"leaf"}'+']}'*n
open(p,'w').write(json.dumps(d).replace('"@@"',deep))
P
     run c2 $play; val c2;;
  3a|3b|3c) seg=$( [ $c = 3a ] && echo 3e9 || { [ $c = 3b ] && echo 2e8 || echo 1e30; } )
     for f in $A/Meshes/Goods/*.json; do echo "{\"parts\":[{\"shape\":\"sphere\",\"segments\":$seg}]}" > $f; done
     echo "  segments $seg"; run c$c $play; val c$c;;
  4a) sed -i 's/"Multiplyer": 0.45/"Multiplyer": 5.45/' $A/Configs/LevelsConfig.json; SEED_LEVEL=30 run c4a $play; val c4a;;
  4b) sed -i 's/"StartCount": 18/"StartCount": 1e30/' $A/Configs/LevelsConfig.json; SEED_LEVEL=30 run c4b $play; val c4b;;
  4c) sed -i 's/"InterstitialRateInSeconds": 90/"InterstitialRateInSeconds": 1e30/' $A/GameConfig.json; run c4c $play; val c4c;;
  5) py <<'P'
import json,sys; p=sys.argv[1]+'/Prefabs/GoodsLayer.json'; t=open(p).read()
t=t.replace('0.3,','1e400,',1); open(p,'w').write(t)
P
     run c5 $play; val c5;;
  6) i=0; for a in "--frames 99999999999999999999" "--seed 99999999999999999999" "--frame-time 1e400" "--frame-time 1e-50" "--frame-time inf" "--seed 4294967296" "--levels 4294967295"; do
       i=$((i+1)); extra="--frames 2"; [ "$a" = "--levels 4294967295" ] && extra="--autoplay"; case "$a" in --frames*) extra="";; esac
       D=$W/data-c6-$i; rm -rf $D; mkdir -p $D
       game timeout 40 $G --headless $a $extra --data-dir $D > $W/out-c6-$i.txt 2>&1; rc=$?
       echo "  $a: exit $rc; $(head -c 200 $W/out-c6-$i.txt | head -1)"; done;;
  7) D=$W/data-c7; rm -rf $D; mkdir -p $D; printf '{"int":{"Cash":' > $D/prefs.json
     for r in 1 2; do game timeout 120 env LD_PRELOAD=$PRE$W/nolink.so $G $play --data-dir $D > $W/out-c7-$r.txt 2>&1; echo "  run $r: exit $?"; done
     ls $D | tr '\n' ' '; echo; echo "  prefs.json: $(head -c 160 $D/prefs.json)";;
  8) D=$W/data-c8; rm -rf $D; mkdir -p $D
     bash -c "trap '' XFSZ; ASAN_OPTIONS=detect_leaks=0 SHELFMATCH_NO_DEV_ASSETS=1 SDL_AUDIODRIVER=dummy timeout 120 prlimit --fsize=0 $G $play --data-dir $D 2>&1 | cat; exit \${PIPESTATUS[0]}" > $W/out-c8.txt 2>&1
     echo "  exit $?; log on disk $(stat -c %s $D/shelfmatch.log 2>/dev/null) bytes; prefs.json $(stat -c %s $D/prefs.json 2>/dev/null || echo none); $(grep -m3 -E 'not saved|cannot write|progress' $W/out-c8.txt | cut -c1-160 | tr '\n' '|')";;
  9) for model in '{"Level":18446744073709551615}' '{"Level":3,"GoodsPurchased":[18446744073709551615]}'; do
       D=$W/data-c9; rm -rf $D; mkdir -p $D
       python3 -c "import json,sys; open(sys.argv[1],'w').write(json.dumps({'format':1,'int':{},'text':{'model':sys.argv[2]}}))" $D/prefs.json "$model"
       game timeout 120 $G $play --data-dir $D > $W/out-c9.txt 2>&1; rc=$?
       echo "  $model: exit $rc; $(grep -m3 -E 'Level: |model|xception|stars' $W/out-c9.txt | cut -c1-200 | tr '\n' '|')"
       echo "  store after: $(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['text'].get('model','')[:120])" $D/prefs.json 2>&1)"; done;;
  10) D=$W/data-c10; rm -rf $D; mkdir -p $D
     echo '{"format":2,"int":{"Cash":5},"text":{},"cloud":{"token":"x"}}' > $D/prefs.json
     game timeout 60 $G --headless --seed 3 --frames 600 --data-dir $D > $W/out-c10.txt 2>&1; echo "  exit $?"
     ls $D | tr '\n' ' '; echo; echo "  prefs.json after: $(head -c 200 $D/prefs.json)";;
  esac
done
reset_assets
