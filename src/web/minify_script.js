// Minifies the page's script in place once emscripten has written it: local and top-level
// names shortened, whitespace and comments dropped. The page's own calls keep readable
// names in the source at no cost in weight. Runs on Debian's Node.js with its node-terser.
//   node minify_script.js obverso.js
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const file = process.argv[2];
minify(fs.readFileSync(file, 'utf8'), {
  toplevel: true,
  // Bracketed names stay bracketed: the wasm's imports and exports are named by strings.
  compress: { passes: 2, properties: false },
  // The page's state object and the module object, which the browser tests read.
  mangle: { toplevel: true, reserved: ['P', 'Module'] },
  format: { comments: false },
}).then((result) => fs.writeFileSync(file, result.code))
  .catch((error) => { console.error(error); process.exit(1); });
