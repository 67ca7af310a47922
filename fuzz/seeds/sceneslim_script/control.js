function fraction(f) {
  var i, s = 0;
  for (i = 0; i < 10; i++) { s += i; if (s > f) break; }
  while (s > 0) { s = s - 1; continue; }
  switch (count) { case 1: pick = 1; break; case 2: pick = 2; break; }
  on = s == 0 && flag || !flag;
  count = (count << 2) >> 1 >>> 1 & 3 | 4 ^ 5 % 6;
}
function helper(a, b) { return a * b; }
function tick(t) { count = helper(count, 2); helper(1); }
