// The page server on a small folder: which copy of a file it sends for which Accept-Encoding, its
// validators and cache lifetimes, and the addresses it refuses.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { gzipSync, brotliCompressSync } from 'node:zlib';
import { serve } from '../../host/web/serve.mjs';

const kPage = '<!doctype html><title>fixture</title>'.repeat(50);
const kModule = 'var x = 1;\n'.repeat(500);
let folder, server, port;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'serve-test-'));
  writeFileSync(join(folder, 'index.html'), kPage);
  writeFileSync(join(folder, 'game.0123456789ab.js'), kModule);
  writeFileSync(join(folder, 'game.0123456789ab.js.gz'), gzipSync(kModule));
  writeFileSync(join(folder, 'game.0123456789ab.js.br'), brotliCompressSync(kModule));
  writeFileSync(join(folder, 'plain.js'), kModule);
  writeFileSync(join(folder, 'plain.js.gz'), gzipSync(kModule));
  server = await serve(folder, 0);
  port = server.address().port;
});

after(() => {
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

function get(path, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const asked = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    });
    asked.on('error', reject);
    asked.end();
  });
}

test('the copy sent follows what the browser accepts', async () => {
  const cases = [
    ['/game.0123456789ab.js', 'br, gzip', 'br'],
    ['/game.0123456789ab.js', 'gzip, deflate', 'gzip'],
    ['/game.0123456789ab.js', 'br;q=0, gzip', 'gzip'],
    ['/game.0123456789ab.js', '', undefined],
    ['/plain.js', 'br, gzip', 'gzip'],  // no Brotli copy beside it
    ['/', 'br, gzip', undefined],       // none at all
  ];
  for (const [path, accept, encoding] of cases) {
    const response = await get(path, accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(response.status, 200, path);
    assert.equal(response.headers['content-encoding'], encoding, `${path} with "${accept}"`);
    assert.equal(Number(response.headers['content-length']), response.body.length);
    assert.match(response.headers.vary, /Accept-Encoding/);
  }
});

test('hashed names are kept for a year, the rest revalidated, and a known version is not sent again', async () => {
  const hashed = await get('/game.0123456789ab.js', { 'Accept-Encoding': 'br' });
  assert.match(hashed.headers['cache-control'], /max-age=31536000/);
  assert.match(hashed.headers['cache-control'], /immutable/);
  const page = await get('/');
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.equal(page.body.toString(), kPage);
  // A strong validator, one for each copy.
  assert.match(page.headers.etag, /^"[^"]+"$/);
  const gzip = await get('/game.0123456789ab.js', { 'Accept-Encoding': 'gzip' });
  assert.notEqual(gzip.headers.etag, hashed.headers.etag);
  const again = await get('/', { 'If-None-Match': page.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const changed = await get('/', { 'If-None-Match': '"something-else"' });
  assert.equal(changed.status, 200);
  const head = await get('/', {}, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
});

test('addresses outside the folder, missing files and malformed escapes are refused', async () => {
  // Dots the address parser resolves stay inside; an escaped slash would lead out.
  for (const [path, status] of [['/../etc/passwd', 404], ['/%2e%2e/%2e%2e/etc/passwd', 404],
                                ['/..%2f..%2fetc%2fpasswd', 403], ['/nothing.js', 404], ['/%E0%A4%A', 400]]) {
    assert.equal((await get(path)).status, status, path);
  }
  assert.equal((await get('/', {}, 'POST')).status, 405);
});
