// A static file server on a free loopback port, serving the built site the way an
// ordinary web server would: gzip for whatever the browser accepts and compresses well,
// and no caching headers of its own, so what survives going offline is the service
// worker's doing. It counts the bytes it sends, which is what a first visit costs.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};
// Pictures and sounds in their own compressed formats gain nothing from gzip.
const PRECOMPRESSED = new Set(['.png', '.ogg', '.ico']);

// With `isolate` the pages are cross-origin isolated, which the browser's own measure of a
// page's memory needs.
export async function startServer(root, { isolate = false } = {}) {
  const site = path.resolve(root);
  const sent = { bytes: 0, requests: [] };
  const sockets = new Set();
  const gzipped = new Map();

  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://loopback');
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith('/')) rel += 'index.html';
      const file = path.resolve(site, '.' + rel);
      // Nothing outside the site, whatever the path says.
      if (file !== site && !file.startsWith(site + path.sep)) return reply(res, 403);
      const stat = await fs.stat(file).catch(() => null);
      if (!stat || !stat.isFile()) return reply(res, 404);
      // Validators as any ordinary server sends them, and the short answer to a revalidation.
      const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, { ETag: etag });
        sent.requests.push({ path: rel, bytes: 0, raw: stat.size, at: Date.now() });
        return res.end();
      }
      const ext = path.extname(file).toLowerCase();
      const headers = {
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        'Last-Modified': stat.mtime.toUTCString(),
        ETag: etag,
      };
      if (isolate) {
        headers['Cross-Origin-Opener-Policy'] = 'same-origin';
        headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      }
      const acceptsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      let body;
      if (acceptsGzip && !PRECOMPRESSED.has(ext)) {
        const key = `${file}:${stat.mtimeMs}:${stat.size}`;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(await fs.readFile(file)));
        body = gzipped.get(key);
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
      }
      headers['Content-Length'] = body ? body.length : stat.size;
      res.writeHead(200, headers);
      const size = body ? body.length : stat.size;
      sent.bytes += req.method === 'HEAD' ? 0 : size;
      sent.requests.push({ path: rel, bytes: size, raw: stat.size, at: Date.now() });
      if (req.method === 'HEAD') return res.end();
      if (body) return res.end(body);
      createReadStream(file).pipe(res);
    } catch (e) {
      reply(res, 500);
    }
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    sent,
    resetCount() {
      sent.bytes = 0;
      sent.requests = [];
    },
    // Cuts the network for good: open connections too, so nothing is answered late.
    async close() {
      for (const s of sockets) s.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

function reply(res, status) {
  res.writeHead(status, { 'Content-Type': 'text/plain' });
  res.end(String(status));
}
