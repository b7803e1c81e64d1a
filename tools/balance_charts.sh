#!/usr/bin/env bash
# Draws the balance report's charts from DIR/balance.csv with gnuplot (Debian's gnuplot-nox; install it
# with "scripts/setup.sh charts"): DIR/clock.png (the clock against the time needed per level),
# DIR/share.png (the share of the clock needed) and DIR/winrate.png (win rate per level).
set -euo pipefail
dir=${1:?usage: tools/balance_charts.sh DIR}
csv="$dir/balance.csv"
[ -f "$csv" ] || { echo "balance_charts: no $csv" >&2; exit 1; }
command -v gnuplot >/dev/null || { echo "balance_charts: gnuplot is not installed (scripts/setup.sh charts)" >&2; exit 1; }
gnuplot <<GNUPLOT
set datafile separator ","
set datafile missing "inf"
set terminal pngcairo size 1200,640 font "Sans,11"
set key top left
set grid ytics lc rgb "#dddddd"
set xlabel "level"
set xtics 5
set mxtics 5

set output "$dir/clock.png"
set title "Clock and the time a player needs at the report's pace"
set ylabel "seconds"
plot "$csv" every ::1 using 1:4 with linespoints lw 2 pt 7 ps 0.6 lc rgb "#444444" title "clock", \
     "" every ::1 using 1:7 with linespoints lw 2 pt 7 ps 0.6 lc rgb "#2a7ab0" title "time needed, median", \
     "" every ::1 using 1:8 with linespoints lw 2 pt 7 ps 0.6 lc rgb "#d95f02" title "time needed, 90th percentile"

set output "$dir/share.png"
set title "Share of the clock needed (target: at most 1/3 on levels 1-5, 50-70 % by level 40)"
set ylabel "time needed / clock"
set yrange [0:1.1]
set object 1 rect from graph 0, first 0.5 to graph 1, first 0.7 behind fc rgb "#e8f4e8" fs solid 1.0 noborder
set arrow 1 from graph 0, first 0.3333 to graph 1, first 0.3333 nohead dt 2 lc rgb "#888888"
plot "$csv" every ::1 using 1:9 with linespoints lw 2 pt 7 ps 0.6 lc rgb "#2a7ab0" title "median", \
     "" every ::1 using 1:10 with linespoints lw 2 pt 7 ps 0.6 lc rgb "#d95f02" title "90th percentile", \
     1 with lines dt 3 lc rgb "#aa0000" title "the whole clock"
unset object 1
unset arrow 1

set output "$dir/winrate.png"
set title "Win rate per level"
set ylabel "games won"
set yrange [0:1.05]
set style fill solid 0.8
set boxwidth 0.7
plot "$csv" every ::1 using 1:11 with boxes lc rgb "#1b9e77" title "win rate"
GNUPLOT
echo "charts in $dir: clock.png share.png winrate.png"
