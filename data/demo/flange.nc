;Tolvex demo: a flange plate 90 x 70 mm with rounded corners, a round
;pocket outline and four holes; work zero at the plate's lower left corner
;feeds in mm/s, arc centres absolute
G90 G17
T1 M6 ;end mill 3 mm
S12000 M3
G0 X30 Y20 Z5
F20
G1 Z-1
G4 X0.5 ;let the spindle settle in the cut
G1 X100 Y20
G3 X110 Y30 I100 J30
G1 X110 Y80
G3 X100 Y90 I100 J80
G1 X30 Y90
G3 X20 Y80 I30 J80
G1 X20 Y30
G3 X30 Y20 I30 J30
G0 Z5
G0 X80 Y55
G1 Z-1
G2 X80 Y55 I65 J55 ;full circle, radius 15
G0 Z5
M5
T2 M6 ;drill 4 mm
S6000 M3
G0 X35 Y35 Z5
F5
G81 X35 Y35 Z-4 R1
X95 Y35
G83 X95 Y75 Z-6 Q2
X35 Y75
G0 Z5
M5
G0 X0 Y0 Z5
M30
