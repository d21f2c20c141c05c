// Minifies one of the page's scripts in place once the build has written it: local and
// top-level names shortened, and the member names of the page's state object P, whitespace and
// comments dropped, so that the sources keep readable names at no cost in weight. Fails when a
// name of P's that it would shorten is also another object's property in the script. Given the
// layout table as LayoutJson prints it, it first folds the numbers the script names
// (Event.OpenCode, Control.NewBoardBtn) into the numbers themselves, and fails on a name the
// table lacks. Runs on Debian's Node.js with its node-terser.
//   node minify_script.js obverso.js [layout.json]
'use strict';
const fs = require('fs');
const { minify } = require('terser');

// P's members that the browser tests read in the built page.
const KEPT = ['queue', 'resume', 'boardCode'];

// Whether a node of terser's tree is of the given kind or of a kind derived from it.
const isA = (node, type) => {
  for (let kind = node.CTOR; kind; kind = kind.BASE) if (kind.TYPE == type) return true;
  return false;
};

// Calls visit(node, parent) for every node of the tree.
const walk = (tree, visit) => {
  const stack = [];
  tree.walk({
    _visit(node, descend) {
      visit(node, stack[stack.length - 1]);
      stack.push(node);
      if (descend) descend.call(node);
      stack.pop();
    },
  });
};

// The name of a property an object literal or class defines, if the tree names it.
const definedName = (node) => typeof node.key == 'string' ? node.key : node.key && node.key.name;

// The top-level P and the object literal it is made of, if the script has them.
const findState = (tree) => {
  const def = tree.variables.get('P');
  let literal = null;
  walk(tree, (node) => {
    if (isA(node, 'VarDef') && node.name.thedef == def && node.value && isA(node.value, 'Object')) literal = node.value;
  });
  return def && literal ? { def, literal } : null;
};

const isState = (node, state) => isA(node, 'SymbolRef') && node.thedef == state.def;

// P's members: those of its literal, and those assigned or read as P.name or P['name'].
const stateMembers = (tree, state) => {
  const names = new Set(state.literal.properties.map(definedName).filter((name) => typeof name == 'string'));
  walk(tree, (node) => {
    if (isA(node, 'Dot') && isState(node.expression, state)) names.add(node.property);
    if (isA(node, 'Sub') && isState(node.expression, state) && isA(node.property, 'String')) names.add(node.property.value);
  });
  return names;
};

// Terser renames a property everywhere it meets the name, on whatever object, so every use of
// a name to shorten must be one of P's. A string of the name anywhere else may name the
// property too (o[s], 'name' in o): that counts as another use.
const foreignUses = (tree, state, names, code) => {
  const uses = [];
  walk(tree, (node, parent) => {
    let name = null;
    if (isA(node, 'ObjectProperty') && parent != state.literal) name = definedName(node);
    else if (isA(node, 'Dot') && !isState(node.expression, state)) name = node.property;
    else if (isA(node, 'String') && !(isA(parent, 'Sub') && parent.property == node && isState(parent.expression, state))) name = node.value;
    if (!names.has(name)) return;
    // The name's own token, with what leads up to it.
    const token = isA(node, 'Dot') ? node.end : node.start;
    uses.push(`'${name}' in ...${code.slice(Math.max(0, token.pos - 30), token.pos + name.length + 12)}...`);
  });
  return uses;
};

// The property names left in the minified tree.
const propertyNames = (tree) => {
  const names = new Set();
  walk(tree, (node) => {
    if (isA(node, 'ObjectProperty')) names.add(definedName(node));
    if (isA(node, 'Dot')) names.add(node.property);
    if (isA(node, 'Sub') && isA(node.property, 'String')) names.add(node.property.value);
  });
  return names;
};

// Short names for P's members, the most used first, of the letters the script uses most: gzip
// codes those shortest. The long names occur nowhere but on P, so a short name may be another
// object's property as well.
const shortNames = (tree, state, names, code) => {
  const uses = new Map([...names].map((name) => [name, 0]));
  walk(tree, (node) => {
    if (isA(node, 'Dot') && isState(node.expression, state) && uses.has(node.property)) {
      uses.set(node.property, uses.get(node.property) + 1);
    }
  });
  const counts = new Map();
  for (const letter of code.match(/[A-Za-z]/g)) counts.set(letter, (counts.get(letter) || 0) + 1);
  const letters = [...counts.keys()].sort((a, b) => counts.get(b) - counts.get(a));
  const nth = (i) => i < letters.length ? letters[i] : nth(Math.floor(i / letters.length) - 1) + letters[i % letters.length];
  const short = new Map();
  let next = 0;
  for (const name of [...uses.keys()].sort((a, b) => uses.get(b) - uses.get(a))) {
    // A kept member's name stays P's own.
    do short.set(name, nth(next++)); while (KEPT.includes(short.get(name)));
  }
  return short;
};

const fail = (message) => { console.error(`minify_script.js: ${message}`); process.exit(1); };

// The script with each Group.Name of the table's numbers replaced by its number. A group is a
// global the script never declares; any other use of it is refused, since it would read a
// browser's global of that name, if any, at run time.
const foldNumbers = async (file, code, numbers) => {
  const tree = (await minify(code, { compress: false, mangle: false, format: { ast: true, code: false } })).ast;
  tree.figure_out_scope({});
  const folds = [], errors = [];
  walk(tree, (node, parent) => {
    if (!isA(node, 'SymbolRef') || !Object.hasOwn(numbers, node.name) || !node.thedef.undeclared) return;
    const group = numbers[node.name], where = code.slice(node.start.pos, node.start.pos + 40);
    if (!isA(parent, 'Dot') || parent.expression != node) errors.push(`${node.name} not as ${node.name}.Name in ${where}...`);
    else if (!Object.hasOwn(group, parent.property)) errors.push(`no ${node.name}.${parent.property} in the table: ${where}...`);
    else folds.push([parent.start.pos, parent.end.pos + parent.property.length, String(group[parent.property])]);
  });
  if (errors.length) fail(`${file}:\n  ${errors.join('\n  ')}`);
  folds.sort((a, b) => b[0] - a[0]);
  // From the end, so that the places still to fold keep their offsets.
  for (const [start, end, number] of folds) code = code.slice(0, start) + number + code.slice(end);
  return code;
};

(async () => {
  const [file, table] = process.argv.slice(2);
  let code = fs.readFileSync(file, 'utf8');
  if (table) code = await foldNumbers(file, code, JSON.parse(fs.readFileSync(table, 'utf8')).Numbers);
  const parsed = (await minify(code, { compress: false, mangle: false, format: { ast: true, code: false } })).ast;
  parsed.figure_out_scope({});
  const state = findState(parsed);
  let short = new Map();
  if (state) {
    const members = stateMembers(parsed, state);
    const stale = KEPT.filter((name) => !members.has(name));
    if (stale.length) fail(`${file}: P has no member ${stale.join(', ')} to keep for the tests`);
    const shortened = new Set([...members].filter((name) => !KEPT.includes(name)));
    const uses = foreignUses(parsed, state, shortened, code);
    if (uses.length) {
      fail(`${file}: a member of P is also the name of another object's property, which ` +
           `shortening would rename too; give the member another name:\n  ${uses.join('\n  ')}`);
    }
    short = shortNames(parsed, state, shortened, code);
  }
  const result = await minify(code, {
    // Every browser the page runs in has arrows and method shorthand.
    ecma: 2020,
    toplevel: true,
    // Bracketed names stay bracketed: the wasm's imports and exports are named by strings.
    // A function that reads neither this nor arguments becomes an arrow or a method: none of the
    // scripts' function expressions is called with new.
    compress: { passes: 3, properties: false, unsafe_arrows: true, unsafe_methods: true },
    // The page's state object and the module object, which the browser tests read; of the
    // properties, only P's members that no test reads.
    mangle: {
      toplevel: true,
      reserved: ['P', 'Module'],
      properties: short.size ? {
        regex: new RegExp(`^(${[...short.keys()].join('|').replace(/\$/g, '\\$')})$`),
        cache: { props: short },
      } : false,
    },
    // No parentheses around a function passed as an argument: they only hint V8's parser.
    format: { ast: true, comments: false, wrap_func_args: false },
  });
  // Terser keeps a name it knows from the DOM or JavaScript's built-ins whatever it is asked.
  const left = [...propertyNames(result.ast)].filter((name) => short.has(name));
  if (left.length) fail(`${file}: terser keeps P's ${left.join(', ')} as a built-in name; give it another`);
  fs.writeFileSync(file, result.code);
})().catch((error) => { console.error(error); process.exit(1); });
