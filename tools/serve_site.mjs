// Serves a folder of static files on 127.0.0.1, for playing the web build
// locally and for the browser tests.
//
//   node serve_site.mjs FOLDER [PORT]     (PORT 0: any free port)
//
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// The build keeps each file compressed beside it (NAME.br, NAME.gz): a
// browser that accepts brotli or gzip is sent that copy, as long as it is
// not older than the file (a file changed by hand is sent as it is). The
// compressors give a copy the file's own time, brotli to the second.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function accepted(header, encoding) {
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.trim().split(';').map((p) => p.trim());
    if (name.toLowerCase() !== encoding) continue;
    const q = parameters.find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

function compressedCopy(file, mtime, acceptEncoding) {
  for (const [encoding, suffix] of ENCODINGS) {
    if (!accepted(acceptEncoding, encoding)) continue;
    try {
      const copy = statSync(file + suffix);
      if (copy.isFile() && Math.floor(copy.mtimeMs / 1000) >= Math.floor(mtime.getTime() / 1000)) return { encoding, path: file + suffix, size: copy.size };
    } catch {
      // no such copy
    }
  }
  return null;
}

// The server answers each file with a validator (its ETag, from its size
// and last change, and its encoding) and "no-cache": a browser asks again
// each time and gets "not modified" for what it has, so a worker that
// installs the site right after the page's first load downloads nothing
// twice. `types` replaces content types by extension (a badly set up
// server, for the tests); `compressed: false` sends every file as it is.
export function siteHandler(folder, types = {}, { compressed = true } = {}) {
  const base = resolve(folder);
  return (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    let file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const { size, mtime } = statSync(file);
      const copy = compressed ? compressedCopy(file, mtime, request.headers['accept-encoding']) : null;
      const tag = `"${size.toString(16)}-${mtime.getTime().toString(16)}${copy ? '-' + copy.encoding : ''}"`;
      const headers = {
        'Content-Type': types[extname(file)] || TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: tag,
        'Last-Modified': mtime.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      if (copy) headers['Content-Encoding'] = copy.encoding;
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      response.writeHead(200, { ...headers, 'Content-Length': copy ? copy.size : size });
      createReadStream(copy ? copy.path : file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  };
}

export function serveFolder(folder, port = 0, handler = siteHandler(folder)) {
  const server = createServer(handler);
  return new Promise((done) => {
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
  const args = process.argv.slice(2);
  const usage = 'usage: node serve_site.mjs FOLDER [PORT]     (PORT 0: any free port)';
  if (args.some((a) => a === '-h' || a === '--help')) {
    console.log(usage);
    process.exit(0);
  }
  if (args.length < 1 || args.length > 2 || args.some((a) => a.startsWith('-'))) {
    console.error(usage);
    process.exit(2);
  }
  const [folder, port] = args;
  const server = await serveFolder(folder, Number(port || 0));
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
}
