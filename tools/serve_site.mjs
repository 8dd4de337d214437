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

// The server answers each file with a validator (its ETag, from its size
// and last change) and "no-cache": a browser asks again each time and gets
// "not modified" for what it has, so a worker that installs the site right
// after the page's first load downloads nothing twice. `types` replaces
// content types by extension (a badly set up server, for the tests).
export function siteHandler(folder, types = {}) {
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
      const tag = `"${size.toString(16)}-${mtime.getTime().toString(16)}"`;
      const headers = {
        'Content-Type': types[extname(file)] || TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: tag,
        'Last-Modified': mtime.toUTCString(),
      };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      response.writeHead(200, { ...headers, 'Content-Length': size });
      createReadStream(file).pipe(response);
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
