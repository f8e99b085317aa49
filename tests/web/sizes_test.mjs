// What a server sends, compressed as gzip -9: the page of several files at most
// 64 KiB together, the page in one file at most 80 KiB. (Sizes are not noisy:
// a test holds them; what takes the bytes is in BENCHMARKS.md.)
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { missing, webDir } from './harness.mjs';

const singleFile = 'kestrix-appgen.html';
const compressed = (file) => gzipSync(readFileSync(join(webDir, file)), { level: 9 }).length;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

test('the page is small', { skip: missing() }, () => {
  const files = readdirSync(webDir).filter((f) => f !== singleFile);
  for (const expected of ['index.html', 'kestrix-page.js', 'kestrix-appgen.js', 'kestrix-appgen.wasm']) {
    assert.ok(files.includes(expected), `${expected} is served`);
  }
  const sizes = Object.fromEntries(files.map((f) => [f, compressed(f)]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  const each = Object.entries(sizes).map(([f, n]) => `${f} ${kib(n)}`).join(', ');
  assert.ok(total <= 64 * 1024, `the page's files are ${kib(total)} (${each})`);
  const single = compressed(singleFile);
  assert.ok(single <= 80 * 1024, `the page in one file is ${kib(single)}`);
});
