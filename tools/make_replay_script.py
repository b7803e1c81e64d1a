#!/usr/bin/env python3
"""Writes a hand-made input for a replay: a header (seed 3, a fixed start date, the Gameplay scene, a
store holding MODEL), taps at points of the 1080x2340 reference screen (origin bottom-left) and clock
jumps, and an end line with the number of frames. `shelfmatch --replay OUT --record FILE` then plays it
and records the results; tools/record_replays.sh keeps such inputs.

usage: make_replay_script.py OUT SCALE MODEL FRAMES STEP...
  STEP: FRAME:tap:X:Y (pressed for 5 frames) or FRAME:clock:SECONDS:0 (the clocks jump forward)
"""
import json
import sys

out, scale, model, frames = sys.argv[1], float(sys.argv[2]), sys.argv[3], int(sys.argv[4])
w, h = int(1080*scale), int(2340*scale)
store = {"model": model} if model else {}
hdr = {"shelfmatch-replay":1,"game":"0.1.0","seed":3,"screen":[w,h],"frameTime":1/60,
       "clock":{"utcTicks":639337104000000000,"utcOffset":0,"uptimeMs":0},"window":False,
       "settings":{"scene":"Gameplay"},"store":store}
lines=[json.dumps(hdr)]
for a in sys.argv[5:]:
    f, kind, x, y = a.split(":")
    if kind == "clock":
        lines.append(json.dumps({"f":int(f),"clock":[639337104000000000+int(f)*166667+int(x)*10000000,0,int(f)*17+int(x)*1000]})); continue
    f=int(f); x=round(int(x)*scale); y=round(int(y)*scale)
    lines.append(json.dumps({"f":f,"d":[x,y]})); lines.append(json.dumps({"f":f+5,"u":[x,y]}))
lines.append(json.dumps({"end":{"frames":frames}}))
open(out,"w").write("\n".join(lines)+"\n")
