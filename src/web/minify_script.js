// Minifies one of the page's scripts in place once the build has written it: local and
// top-level names shortened, whitespace and comments dropped, so that the sources keep readable
// names at no cost in weight. Runs on Debian's Node.js with its node-terser.
//   node minify_script.js obverso.js
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const file = process.argv[2];
minify(fs.readFileSync(file, 'utf8'), {
  // Every browser the page runs in has arrows and method shorthand.
  ecma: 2020,
  toplevel: true,
  // Bracketed names stay bracketed: the wasm's imports and exports are named by strings.
  // A function that reads neither this nor arguments becomes an arrow or a method: none of the
  // scripts' function expressions is called with new.
  compress: { passes: 3, properties: false, unsafe_arrows: true, unsafe_methods: true },
  // The page's state object and the module object, which the browser tests read.
  mangle: { toplevel: true, reserved: ['P', 'Module'] },
  // No parentheses around a function passed as an argument: they only hint V8's parser.
  format: { comments: false, wrap_func_args: false },
}).then((result) => fs.writeFileSync(file, result.code))
  .catch((error) => { console.error(error); process.exit(1); });
