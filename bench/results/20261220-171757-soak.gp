set terminal svg size 1000,900 dynamic background '#ffffff'
set output '20261220-171757-soak.svg'
set multiplot layout 3,1 title "busy screen soak"
set xlabel "minutes"
set grid
set key outside right
set arrow from 5.25, graph 0 to 5.25, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 6.45, graph 0 to 6.45, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 7.95, graph 0 to 7.95, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 9.15, graph 0 to 9.15, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 10.65, graph 0 to 10.65, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 12.00, graph 0 to 12.00, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 13.05, graph 0 to 13.05, graph 1 nohead lc rgb '#bbbbbb'
set ylabel "total PSS (MB)"
plot '20261220-171757-soak.app.dat' using ($1/60):5 with lines title 'app', '20261220-171757-soak.chromium.dat' using ($1/60):5 with lines title 'chromium'
set ylabel "processor (% of one core)"
plot '20261220-171757-soak.app.dat' using ($1/60):2 with lines title 'app', '20261220-171757-soak.chromium.dat' using ($1/60):2 with lines title 'chromium'
set ylabel "UI process (% of one core)"
plot '20261220-171757-soak.app.dat' using ($1/60):3 with lines title 'app', '20261220-171757-soak.chromium.dat' using ($1/60):3 with lines title 'chromium'
unset multiplot
