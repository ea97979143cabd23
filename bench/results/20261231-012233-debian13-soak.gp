set terminal svg size 1000,900 dynamic background '#ffffff'
set output '20261231-012233-debian13-soak.svg'
set multiplot layout 3,1 title "busy screen soak"
set xlabel "minutes"
set grid
set key outside right
set arrow from 1.40, graph 0 to 1.40, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 1.72, graph 0 to 1.72, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 2.12, graph 0 to 2.12, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 2.44, graph 0 to 2.44, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 2.84, graph 0 to 2.84, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 3.20, graph 0 to 3.20, graph 1 nohead lc rgb '#bbbbbb'
set arrow from 3.48, graph 0 to 3.48, graph 1 nohead lc rgb '#bbbbbb'
set ylabel "total PSS (MB)"
plot '20261231-012233-debian13-soak.app.dat' using ($1/60):5 with lines title 'app', '20261231-012233-debian13-soak.chromium.dat' using ($1/60):5 with lines title 'chromium'
set ylabel "processor (% of one core)"
plot '20261231-012233-debian13-soak.app.dat' using ($1/60):2 with lines title 'app', '20261231-012233-debian13-soak.chromium.dat' using ($1/60):2 with lines title 'chromium'
set ylabel "UI process (% of one core)"
plot '20261231-012233-debian13-soak.app.dat' using ($1/60):3 with lines title 'app', '20261231-012233-debian13-soak.chromium.dat' using ($1/60):3 with lines title 'chromium'
unset multiplot
