function initialize() { count = 0; flag = false; pick = -1; }
function tick(t) { start = t + 1; count++; if (count > 3) { on = false; } }
function fraction(f) { move = new SFVec3f(f, 0, numbers[1]); move[2] = f * 2; pick = f < 0.5 ? 0 : 1; }
function active(a) { flag = a; if (a) pick = 1; else pick = 0; }
function position(p) { move = p; turn[3] = p[0]; }
