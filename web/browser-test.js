// The browser test (scripts/web test): Debian's Chromium, headless, opens the built page from a
// local server, taps to start, plays the sample level with its committed input script and waits
// for the win on the console; then a new browser on the same profile loads the page again and
// must find the save the first run wrote. Prints the wasm size, the time to the first frame and
// the frame cost. Every wait has a time limit, so a stuck page fails with a message, not a hang.
//   node web/browser-test.js BUILD_DIR       (NODE_PATH must reach puppeteer-core)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const dir = path.resolve(process.argv[2] || 'build-web/app');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const winSeconds = Number(process.env.VALDRIN_WEB_WIN_SECONDS || 420);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'valdrin-web-test-'));

class Page {
  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      if (process.env.VALDRIN_WEB_VERBOSE) console.log('  page: ' + text);
    });
    page.on('pageerror', (e) => this.errors.push(String(e.message || e)));
  }

  static async open(url) {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', '--no-first-run',
      '--no-default-browser-check', '--window-size=960,540'];
    // Chromium refuses to run as root with its sandbox (CI runs as root).
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args,
      defaultViewport: { width: 960, height: 540 }, protocolTimeout: 120000, timeout: 60000 });
    const page = new Page(browser, await browser.newPage());
    await page.page.goto(url, { waitUntil: 'load', timeout: 60000 });
    return page;
  }

  // Resolves to the first console line matching `pattern` (and its match); fails after `seconds`,
  // on an error of the page, or when the game ends first.
  async waitFor(pattern, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      for (const line of this.lines) {
        const m = line.match(pattern);
        if (m) return m;
      }
      const ended = this.lines.find((l) => /^Game ended with status/.test(l));
      const problem = this.errors[0] || (ended && `the game ended before ${what} (${ended})`);
      if (problem) throw new Error(`${what}: ${problem}\n${this.tail()}`);
      if (Date.now() > deadline) throw new Error(`${what}: not seen within ${seconds} s\n${this.tail()}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  tail() {
    return 'last lines of the page:\n' + this.lines.slice(-25).map((l) => '  ' + l).join('\n');
  }

  async start() {
    await this.waitFor(/^Ready after (\d+) ms/, 120, 'the page getting ready');
    await this.page.click('#start');
  }

  // Waits until the saved data folder has been stored to IndexedDB.
  async dataStored() {
    await this.page.waitForFunction(() => !Module.valdrinDataBusy(), { timeout: 30000, polling: 100 });
  }

  close() {
    return this.browser.close();
  }
}

// The start-up report's line about the data folder: "Data folder /data: N stored keys".
function storedKeys(page) {
  const m = page.lines.map((l) => l.match(/^Data folder \/data: (\d+) stored keys/)).find(Boolean);
  if (!m) throw new Error('the start-up report does not say what the data folder holds\n' + page.tail());
  return Number(m[1]);
}

async function main() {
  for (const f of ['index.html', 'valdrin.js', 'valdrin.wasm', 'valdrin.data'])
    if (!fs.existsSync(path.join(dir, f))) throw new Error(`${path.join(dir, f)} is missing: build with scripts/web`);
  if (!fs.existsSync(chromium)) throw new Error(`${chromium} is missing: run scripts/bootstrap`);
  const server = await serve(dir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  let page;
  try {
    // First load: the sample level, scripted, to the win.
    page = await Page.open(base + '?level=0:0&script=sample-level.input');
    await page.start();
    const first = await page.waitFor(/^First frame drawn (\d+) ms/, 120, 'the first frame');
    if (storedKeys(page) !== 0) throw new Error('a new browser profile already had saved data');
    await page.waitFor(/GameState win/, winSeconds, 'the win of the sample level');
    await page.dataStored();
    const shot = path.join(dir, 'browser-test-win.png');
    await page.page.screenshot({ path: shot });
    const costs = page.lines.filter((l) => /^Frame cost/.test(l));
    const ready = page.lines.map((l) => l.match(/^Ready after (\d+) ms/)).find(Boolean);
    await page.close();
    page = null;

    // Second load, in a new browser on the same profile: the save must be there, progress and
    // coins included.
    page = await Page.open(base + '?dump-prefs');
    await page.start();
    await page.waitFor(/^Game ended with status 0/, 120, 'the second load');
    const saved = page.lines.filter((l) => /^[A-Za-z0-9_]+\t/.test(l)).map((l) => l.split('\t')[0]);
    for (const key of ['campaignDataKey', 'currencyDataKey'])
      if (!saved.includes(key)) throw new Error(`the second load found no ${key} in the save\n${page.tail()}`);
    await page.close();
    page = null;

    const wasm = fs.readFileSync(path.join(dir, 'valdrin.wasm'));
    const gz = zlib.gzipSync(wasm, { level: 9 }).length;
    console.log(`web test: the sample level was won in Chromium; a new browser on its profile found the save (${saved.join(', ')})`);
    console.log(`web test: valdrin.wasm ${wasm.length} bytes, ${gz} gzipped; page ready ${ready[1]} ms, ` +
      `first frame ${first[1]} ms after the page opened`);
    for (const c of costs) console.log('web test: ' + c);
    console.log(`web test: screenshot of the win in ${shot}`);
    console.log('browser: 1 passed, 0 failed');
  } finally {
    if (page) await page.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('web test: FAILED: ' + e.message);
  console.error('browser: 0 passed, 1 failed');
  process.exit(1);
});
