// The page's JavaScript and style as the browser is sent them: comments,
// indentation and long local names cost every visitor bytes, so the build
// squeezes them out and the repository keeps the readable source.
//   node minify.cjs module IN OUT   an ES module: the programs' glue
//   node minify.cjs page IN OUT     index.html: its script and its style
'use strict';
const fs = require('fs');
const { minify } = require('terser');

// Only what keeps the meaning: names that never leave the code are
// shortened, properties never (the glue reaches Module and the program's
// imports by name).
const options = { ecma: 2020, compress: { passes: 2 }, mangle: true, format: { comments: false } };

async function script(code, asModule) {
  const result = await minify(code, { ...options, module: asModule });
  return result.code;
}

// Comments and runs of blanks go, and the blanks beside the marks that
// need none; a blank elsewhere (between a selector's parts, a value's
// words) may carry meaning and stays.
function style(css) {
  return css.replace(/\/\*[\s\S]*?\*\//g, '')
    .replace(/\s+/g, ' ')
    .replace(/ ?([{};,>]) ?/g, '$1')
    .replace(/;}/g, '}')
    .trim();
}

// The text between the tags keeps a line break wherever it had blanks, so
// only indentation goes; the script and style are squeezed whole.
async function page(html) {
  const parts = html.split(/(<script>[\s\S]*?<\/script>|<style>[\s\S]*?<\/style>)/);
  const out = [];
  for (const part of parts) {
    if (part.startsWith('<script>')) {
      out.push('<script>' + await script(part.slice(8, -9), false) + '</script>');
    } else if (part.startsWith('<style>')) {
      out.push('<style>' + style(part.slice(7, -8)) + '</style>');
    } else {
      out.push(part.replace(/^[ \t]+/gm, ''));
    }
  }
  return out.join('');
}

async function main() {
  const [kind, input, output] = process.argv.slice(2);
  const source = fs.readFileSync(input, 'utf8');
  const result = kind === 'page' ? await page(source) : await script(source, true);
  fs.writeFileSync(output, result);
}

main().catch(error => {
  console.error('minify.cjs: ' + error.message);
  process.exit(1);
});
