// The program's module as the page loads it: what it asks of its page. A page
// has no file system (emscripten's file calls could only fail there), so the
// saved file's one way out is the page's download, and the module carries no
// file calls that it never makes; nor has it a standard input.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { webDir } from './harness.mjs';

const script = join(webDir, 'kestrix-appgen.js');
const wasm = join(webDir, 'kestrix-appgen.wasm');
const skip = existsSync(wasm) ? false : `no built module in ${webDir} (emcmake cmake -S . -B build-web && cmake --build build-web)`;

// The functions that the module imports, by the names that its script gives them.
function importedFunctions() {
  const table = /(?:asmLibraryArg|wasmImports)\s*=\s*\{([^}]*)\}/.exec(readFileSync(script, 'utf8'));
  assert.ok(table, "the module's script names its imports");
  const names = new Map([...table[1].matchAll(/"?([\w$]+)"?\s*:\s*([\w$]+)/g)].map((m) => [m[1], m[2]]));
  return WebAssembly.Module.imports(new WebAssembly.Module(readFileSync(wasm)))
    .filter((i) => i.kind === 'function')
    .map((i) => names.get(i.name) ?? i.name);
}

describe("the page's module", { skip }, () => {
  test('makes no file calls: the saved file goes out as the page\'s download', () => {
    const imported = importedFunctions();
    assert.ok(imported.includes('_kx_page_download'), `the page's download among ${imported.join(' ')}`);
    const fileCalls = imported.filter((name) =>
      /syscall_(open|rename|unlink|chmod|fchmod|stat|lstat|fstat|fstatat|getcwd)|^_fd_(write|close|sync|seek)$/.test(name));
    assert.deepEqual(fileCalls, [], "emscripten's file calls");
  });

  test('reads no standard input: its keys are the page\'s key events', () => {
    const inputCalls = importedFunctions().filter((name) =>
      /syscall_(poll|ioctl|fcntl64|pipe)|^_fd_read$/.test(name));
    assert.deepEqual(inputCalls, [], "emscripten's standard-input calls");
  });
});
