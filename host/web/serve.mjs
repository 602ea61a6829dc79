// Serves the page's folder on 127.0.0.1 only. `node serve.mjs FOLDER [PORT]` prints the address;
// the browser test imports serve() and uses a free port.
// Files are streamed, never read whole. A file's Brotli or gzip copy beside it (FILE.br, FILE.gz)
// is sent instead when the browser accepts it; every response has a strong validator, and a file
// with a content hash in its name may be kept for a year.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const kHashed = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

async function fileOrNothing(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

function accepts(request, encoding) {
  return (request.headers['accept-encoding'] || '').split(',').some((part) => {
    const [name, ...options] = part.trim().split(';');
    return name.trim() === encoding && !options.some((option) => /^\s*q=0(\.0*)?\s*$/.test(option));
  });
}

// The representation to send: the best encoded copy the browser takes, else the file itself.
async function representation(request, file) {
  for (const [encoding, suffix] of kEncodings) {
    if (!accepts(request, encoding)) continue;
    const info = await fileOrNothing(file + suffix);
    if (info) return { path: file + suffix, info, encoding };
  }
  const info = await fileOrNothing(file);
  return info ? { path: file, info, encoding: null } : null;
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      // A malformed escape in the address: refused rather than bringing the server down.
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    const sent = await representation(request, file);
    if (!sent) {
      response.writeHead(404).end();
      return;
    }
    const { info, encoding } = sent;
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': kHashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: tag,
      'Last-Modified': info.mtime.toUTCString(),
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
    const known = request.headers['if-none-match'];
    if (known && known.split(',').some((each) => each.trim() === tag)) {
      response.writeHead(304).end();
      return;
    }
    response.setHeader('Content-Length', info.size);
    response.writeHead(200);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const stream = createReadStream(sent.path);
    stream.on('error', () => response.destroy());
    stream.pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || '.', Number(process.argv[3] || 8080));
  console.log(`Glacis is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
