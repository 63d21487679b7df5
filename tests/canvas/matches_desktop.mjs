// The main screen's command stream replayed in Debian's headless chromium, at two phone sizes,
// compared with the desktop renderer's picture of the same frame.
//   node matches_desktop.mjs CANVAS_FRAME REPO_DIR OUT_DIR
//
// Tolerance: a pixel differs when one of its channels differs by more than 40 of 255. Away
// from text (outside every line's box, widened by 3 pixels) at most 0.5 % of the pixels may
// differ: shapes, gradients, strokes, clips and pictures must land where the desktop draws
// them. Inside the lines' boxes the glyphs are the browser's own (its rasteriser, its
// hinting), so up to 10 % of those pixels may differ; the lines themselves are the same,
// broken by pango's measures.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { readPng } from './png.mjs';

const [canvasFrame, repo, out] = process.argv.slice(2);
// The driver is installed under web/ (web/package-lock.json), not beside this script.
const { chromium } = createRequire(path.join(repo, 'web/package.json'))('playwright-core');
const sizes = [[2400, 1080], [1600, 720]];
const kChannel = 40, kAwayFromText = 0.005, kInText = 0.10, kWiden = 3;
const packageDir = path.join(repo, 'course');

mkdirSync(out, { recursive: true });
for (const [w, h] of sizes)
  execFileSync(canvasFrame, ['--size', `${w}x${h}`, '--stream', path.join(out, `main-${w}x${h}.cvs`),
    '--png', path.join(out, `main-${w}x${h}.png`), '--content', packageDir], { stdio: 'inherit' });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.png': 'image/png' };
const server = createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  let file = null;
  if (url.pathname === '/page.html') file = path.join(repo, 'tests/canvas/page.html');
  else if (url.pathname === '/web/canvas/replay.js') file = path.join(repo, 'web/canvas/replay.js');
  else if (url.pathname.startsWith('/stream/')) file = path.join(out, path.basename(url.pathname));
  else if (url.pathname === '/picture') {
    const asked = path.resolve(url.searchParams.get('file') ?? '');
    if (asked.startsWith(path.resolve(packageDir) + path.sep)) file = asked;  // the package's pictures alone
  }
  try {
    const body = readFileSync(file);
    response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
let failed = false;
try {
  for (const [w, h] of sizes) {
    const page = await browser.newPage({ viewport: { width: w, height: h }, deviceScaleFactor: 1 });
    page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
    await page.goto(`${origin}/page.html`);
    await page.waitForFunction(() => window.ready === true);
    const drawn = await page.evaluate((url) => window.drawStream(url), `/stream/main-${w}x${h}.cvs`);
    const shot = await page.locator('#frame').screenshot({ animations: 'disabled' });
    writeFileSync(path.join(out, `browser-${w}x${h}.png`), shot);
    await page.close();
    const browserPicture = readPng(shot);
    const desktop = readPng(readFileSync(path.join(out, `main-${w}x${h}.png`)));
    if (browserPicture.width !== w || browserPicture.height !== h || desktop.width !== w || desktop.height !== h) {
      console.error(`${w}x${h}: sizes differ (browser ${browserPicture.width}x${browserPicture.height}, ` +
        `desktop ${desktop.width}x${desktop.height})`);
      failed = true;
      continue;
    }
    const inText = new Uint8Array(w * h);
    for (const box of drawn.texts) {
      const x0 = Math.max(0, Math.floor(box.x) - kWiden), x1 = Math.min(w, Math.ceil(box.right) + kWiden);
      const y0 = Math.max(0, Math.floor(box.y) - kWiden), y1 = Math.min(h, Math.ceil(box.bottom) + kWiden);
      for (let y = y0; y < y1; ++y) inText.fill(1, y * w + x0, y * w + x1);
    }
    let away = 0, awayDiffer = 0, text = 0, textDiffer = 0, worst = 0;
    for (let i = 0; i < w * h; ++i) {
      let most = 0;
      for (let c = 0; c < 4; ++c)
        most = Math.max(most, Math.abs(browserPicture.rgba[4 * i + c] - desktop.rgba[4 * i + c]));
      worst = Math.max(worst, most);
      if (inText[i]) {
        ++text;
        if (most > kChannel) ++textDiffer;
      } else {
        ++away;
        if (most > kChannel) ++awayDiffer;
      }
    }
    const awayShare = awayDiffer / away, textShare = text ? textDiffer / text : 0;
    const ok = awayShare <= kAwayFromText && textShare <= kInText && drawn.texts.length > 0;
    console.log(`${w}x${h}: ${drawn.texts.length} lines of text, ${drawn.pictures} pictures,` +
      ` ${drawn.numbers} numbers;` +
      ` away from text ${(100 * awayShare).toFixed(3)} % of ${away} pixels differ (bound ${100 * kAwayFromText} %),` +
      ` in text ${(100 * textShare).toFixed(2)} % of ${text} (bound ${100 * kInText} %), largest difference ${worst}` +
      (ok ? '' : ' FAILED'));
    failed ||= !ok;
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
