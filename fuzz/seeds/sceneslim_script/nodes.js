function add(n, t) { kids = n; node.translation = new SFVec3f(1, 2, 3); }
function tick(t) { var k = new MFNode(node); kids = k; kids[0] = node; kids.length = 1; }
function active(a) { text = 'x' + a; node.children[0].geometry = null; node.scale = new SFVec3f(1, 1, 1); }
