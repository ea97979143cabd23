set terminal svg size 1000,900 dynamic background '#ffffff'
set output '20261220-182427-soak.svg'
set multiplot layout 3,1 title "busy screen soak"
set xlabel "minutes"
set grid
set key outside right
set arrow from 21.00, graph 0 to 21.00, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 25.80, graph 0 to 25.80, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 31.80, graph 0 to 31.80, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 36.60, graph 0 to 36.60, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 42.60, graph 0 to 42.60, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 48.00, graph 0 to 48.00, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 52.20, graph 0 to 52.20, graph 1 nohead lc rgb '#bbbbbb'
set ylabel "total PSS (MB)"
plot '20261220-182427-soak.app.dat' using ($1/60):5 with lines title 'app', '20261220-182427-soak.chromium.dat' using ($1/60):5 with lines title 'chromium'
set ylabel "processor (% of one core)"
plot '20261220-182427-soak.app.dat' using ($1/60):2 with lines title 'app', '20261220-182427-soak.chromium.dat' using ($1/60):2 with lines title 'chromium'
set ylabel "UI process (% of one core)"
plot '20261220-182427-soak.app.dat' using ($1/60):3 with lines title 'app', '20261220-182427-soak.chromium.dat' using ($1/60):3 with lines title 'chromium'
unset multiplot
