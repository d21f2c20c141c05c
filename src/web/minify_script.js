// Minifies one of the page's scripts in place once the build has written it: local and
// top-level names shortened, whitespace and comments dropped, so that the sources keep readable
// names at no cost in weight. Runs on Debian's Node.js with its node-terser.
//   node minify_script.js obverso.js
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const file = process.argv[2];
minify(fs.readFileSync(file, 'utf8'), {
  toplevel: true,
  // Bracketed names stay bracketed: the wasm's imports and exports are named by strings.
  compress: { passes: 3, properties: false },
  // The page's state object and the module object, which the browser tests read.
  mangle: { toplevel: true, reserved: ['P', 'Module'] },
  format: { comments: false },
}).then((result) => fs.writeFileSync(file, result.code))
  .catch((error) => { console.error(error); process.exit(1); });
