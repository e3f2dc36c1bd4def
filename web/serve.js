// A static file server for the built page, on the loopback address only.
//   node web/serve.js DIR [PORT]   serves DIR on http://127.0.0.1:PORT/ (default 8080)
'use strict';
const http = require('node:http');
const fs = require('node:fs/promises');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Starts serving `dir`; resolves to the server once it listens (port 0: any free port).
function serve(dir, port = 8080) {
  const root = path.resolve(dir);
  const server = http.createServer(async (req, res) => {
    let file;
    try {
      const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      file = path.normalize(path.join(root, name.endsWith('/') ? name + 'index.html' : name));
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await fs.readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  serve(dir, Number(port || 8080)).then(
    (server) => console.log(`Serving ${dir} on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
    (error) => {
      console.error(`web: cannot serve on 127.0.0.1:${port || 8080}: ${error.message}`);
      process.exit(1);
    });
}
