// The web painter's frames and memory in Debian's headless chromium (processor rasteriser), over
// the stretch the desktop's bench_frame_sequence replays: the intro to the conversation's start,
// every panel opened and closed, then 20 sentences narrated with their words marked. At each
// size (device pixels, at a device pixel ratio of 2) and each processor slowdown (chromium's own
// throttling, for a phone's slower core) it prints what each drawing step cost the page's thread
// (the module's frame step and the replay of its commands on the canvas): the worst step after
// the first, p99, how many over 10 ms and over a frame of 41.7 ms; then the memory before the
// panels, at its peak while they open and close (sampled every 100 ms), and after the last has
// closed: the JS heap (after a garbage collection, but as sampled at the peak), the module's
// memory and the resident memory of the page's renderer process and of all chromium's processes;
// then each stretch's worst step, p99 and counts.
//   node bench/web/page_frames.mjs PAGE_DIR DESKTOP_BUILD [SLOWDOWN,...] [WxH,...]
//   (default slowdowns 1,4; default sizes 1600x720,2400x1080,1080x2400)
// A page taller than wide is covered by the turn screen, which keeps taps from the course: it is
// hidden here so that the upright size replays the same stretch (the canvas draws beneath it all
// the same).
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { serve } from '../../scripts/web/static_server.mjs';

const [pageFolder, desktopBuild, slowdownList = '1,4', sizeList = '1600x720,2400x1080,1080x2400'] =
  process.argv.slice(2);
if (!pageFolder || !desktopBuild) {
  console.error('usage: node bench/web/page_frames.mjs PAGE_DIR DESKTOP_BUILD [SLOWDOWN,...] [WxH,...]');
  process.exit(2);
}
const slowdowns = slowdownList.split(',').map(Number);
const sizes = sizeList.split(',').map((size) => size.split('x').map(Number));
const { chromium } = createRequire(new URL('../../web/package.json', import.meta.url).pathname)('playwright-core');
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

const kRootTicks = 260;  // the intro, the cut and the conversation's start, as the desktop's bench
const kSentences = 20;
const kFrameMilliseconds = 1000 / 24;
const kGoalMilliseconds = 10;
// A panel is taken to have come to rest once no drawing step came for this long, or at the latest
// this long after its exit showed (the grammar board's opening, the longest, is 364 ticks).
const kQuietMilliseconds = 1500;
const kMostSettleMilliseconds = 17000;
const kMostConversationMilliseconds = 300000;

// Each panel: the button that opens it, the clip that closes it.
const kPanels = [
  { name: 'about', opener: 'about', exit: 'aboutt/exitt3' },
  { name: 'vocabulary', opener: 'vocabulary', exit: 'voc/exitt' },
  { name: 'quiz', opener: 'quizee', exit: 'quizehome/exitt3' },
  { name: 'recorder', opener: 'record', exit: 'Recordd/exitt2' },
  { name: 'grammar', opener: 'a1', exit: 'grammar/grammer/exitholder/exitg' },
];

// Where the desktop's hit testing finds each clip taking taps, in stage points; an exit's place
// once its panel has opened.
function centresOf(paths, clicks = []) {
  const args = ['--centres', paths.join(','), '--content', path.join(source, 'course')];
  for (const clip of clicks) args.push('--click', clip);
  if (clicks.length) args.push('--after', '400');
  const tool = path.join(desktopBuild, 'tools/canvas-frame/canvas-frame');
  return JSON.parse(execFileSync(tool, args, { encoding: 'utf8' }));
}
const centres = centresOf(['playb', ...kPanels.map((panel) => panel.opener)]);
for (const panel of kPanels) Object.assign(centres, centresOf([panel.exit], [panel.opener]));
for (const [clip, at] of Object.entries(centres)) {
  if (!at) throw new Error(`${clip} takes no taps`);
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : 0;
};
const mb = (bytes) => (bytes / 1e6).toFixed(1);

// Chromium's processes under the browser's, each with its kind and resident memory now and at
// its peak (bytes).
function processesUnder(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone meanwhile */ }
  }
  const under = (pid) => pid === root || (parents.has(pid) && pid > 1 && under(parents.get(pid)));
  const found = [];
  for (const pid of parents.keys()) {
    if (pid === root || !under(pid)) continue;
    try {
      const status = readFileSync(`/proc/${pid}/status`, 'utf8');
      const kb = (field) => Number((status.match(new RegExp(`${field}:\\s+(\\d+)`)) ?? [0, 0])[1]) * 1024;
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = (command.match(/--type=([a-z-]+)/) ?? [0, 'browser'])[1];
      found.push({ pid, type, rss: kb('VmRSS') });
    } catch { /* gone meanwhile */ }
  }
  return found;
}

const server = await serve(pageFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    '--enable-precise-memory-info'],
});
// Playwright starts chromium as a child of this process: its processes are all those under ours.
const browserPid = process.pid;
const rows = [];

async function run(width, height, slowdown) {
  const before = new Set(processesUnder(browserPid).map((p) => p.pid));
  const context = await browser.newContext({
    viewport: { width: width / 2, height: height / 2 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  // Every drawing step's time with the stretch it fell in, however many there are (the page itself
  // keeps the last few thousand).
  await context.addInitScript(() => {
    window.measured = { stretch: 'intro', steps: [] };
    let course;
    Object.defineProperty(window, 'course', {
      configurable: true,
      get: () => course,
      set(value) {
        course = value;
        course.stepTimes = {
          length: 0,
          push: (time) => window.measured.steps.push([time, window.measured.stretch, performance.now()]),
          splice() {},
        };
      },
    });
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.goto(address);
  await page.waitForFunction(() => window.course?.firstFrame, null, { timeout: 120000 });
  await page.evaluate(() => document.querySelector('.turn-your-phone')?.style.setProperty('display', 'none'));
  const pagePid = processesUnder(browserPid).filter((p) => p.type === 'renderer' && !before.has(p.pid))
    .sort((a, b) => b.rss - a.rss)[0]?.pid;

  const memory = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const inPage = await page.evaluate(() => ({
      heap: performance.memory.usedJSHeapSize, wasm: window.course.state.module.HEAPU8.length,
    }));
    const all = processesUnder(browserPid);
    const renderer = all.find((p) => p.pid === pagePid)?.rss ?? 0;
    return { ...inPage, renderer, all: all.reduce((s, p) => s + p.rss, 0) };
  };
  const stretch = (name) => page.evaluate((value) => { window.measured.stretch = value; }, name);
  const tap = async (clip) => {
    const at = await page.evaluate(([x, y]) => window.course.pageAt(x, y), centres[clip]);
    await page.touchscreen.tap(at.x, at.y);
  };
  const lastStep = () => page.evaluate(() => window.measured.steps.at(-1)?.[2] ?? 0);
  // Until no drawing step came for kQuietMilliseconds, or `most` has passed.
  const settle = async (most) => {
    const start = Date.now();
    for (;;) {
      await page.waitForTimeout(250);
      const now = await page.evaluate(() => performance.now());
      if (now - (await lastStep()) > kQuietMilliseconds || Date.now() - start > most) return;
    }
  };

  await page.waitForFunction((ticks) => window.course.ticks() >= ticks, kRootTicks, { timeout: 300000 });
  await settle(2000);
  const beforePanels = await memory();
  // The peak, sampled while the panels open and close.
  const peak = { heap: beforePanels.heap, renderer: beforePanels.renderer, all: beforePanels.all };
  const sampler = setInterval(async () => {
    const heap = await page.evaluate(() => performance.memory.usedJSHeapSize).catch(() => 0);
    peak.heap = Math.max(peak.heap, heap);
    const all = processesUnder(browserPid);
    peak.renderer = Math.max(peak.renderer, all.find((p) => p.pid === pagePid)?.rss ?? 0);
    peak.all = Math.max(peak.all, all.reduce((s, p) => s + p.rss, 0));
  }, 100);
  for (const panel of kPanels) {
    console.error(`  ${width}x${height} x${slowdown}: ${panel.name}`);
    await stretch(`${panel.name} opening`);
    await tap(panel.opener);
    await page.waitForFunction((exit) => window.course.shown(exit), panel.exit, { timeout: 120000 });
    await settle(kMostSettleMilliseconds);
    await stretch(`${panel.name} closing`);
    await tap(panel.exit);
    await page.waitForFunction((exit) => !window.course.shown(exit), panel.exit, { timeout: 120000 });
    await settle(kMostSettleMilliseconds);
  }
  clearInterval(sampler);
  const peakWasm = (await memory()).wasm;
  await page.waitForTimeout(2000);
  const afterPanels = await memory();

  // The sentences: a panel that halted the narration left it waiting for the play button.
  await stretch('20 sentences');
  if (await page.evaluate(() => window.course.shown('playb'))) await tap('playb');
  const start = Date.now();
  let [sentence, changes] = [await page.evaluate(() => window.course.text('txtcon/sentence')), 0];
  while (changes < kSentences && Date.now() - start < kMostConversationMilliseconds) {
    await page.waitForTimeout(100);
    const shown = await page.evaluate(() => window.course.text('txtcon/sentence'));
    if (shown !== sentence) {
      ++changes;
      console.error(`  ${width}x${height} x${slowdown}: sentence ${changes} after ${Date.now() - start} ms: ${shown}`);
    }
    sentence = shown;
  }
  const steps = await page.evaluate(() => window.measured.steps.map(([time, name]) => [time, name]));
  await context.close();

  const after = steps.slice(1);
  const times = after.map(([time]) => time);
  const worst = after.reduce((w, s) => (s[0] > w[0] ? s : w), [0, '']);
  const byStretch = new Map();
  for (const [time, name] of after) byStretch.set(name, [...(byStretch.get(name) ?? []), time]);
  rows.push({
    size: `${width}x${height}`, slowdown, steps: steps.length, first: steps[0]?.[0] ?? 0, sentences: changes,
    worst, p99: quantile(times, 0.99), median: quantile(times, 0.5),
    overGoal: times.filter((t) => t > kGoalMilliseconds).length,
    late: times.filter((t) => t > kFrameMilliseconds).length,
    byStretch, beforePanels, peak: { ...peak, wasm: peakWasm }, afterPanels,
  });
}

for (const slowdown of slowdowns) {
  for (const [width, height] of sizes) await run(width, height, slowdown);
}
await browser.close();
server.close();

console.log('| size | CPU | steps | first | median / p99 / worst after the first (ms) | worst in | over 10 ms | ' +
  `over ${kFrameMilliseconds.toFixed(1)} ms | sentences |`);
console.log('|---|---|---|---|---|---|---|---|---|');
for (const r of rows) {
  console.log(`| ${r.size} | x${r.slowdown} | ${r.steps} | ${r.first.toFixed(1)} | ${r.median.toFixed(1)} / ` +
    `${r.p99.toFixed(1)} / ${r.worst[0].toFixed(1)} | ${r.worst[1]} | ${r.overGoal} | ${r.late} | ${r.sentences} |`);
}
console.log('\nMemory (MB): JS heap (after a collection, but at the peak), module memory, page renderer resident, ' +
  'all chromium resident (peaks sampled every 100 ms)');
console.log('| size | CPU | before the panels | peak while they open and close | after closing every panel |');
console.log('|---|---|---|---|---|');
const four = (m) => `${mb(m.heap)}, ${mb(m.wasm)}, ${mb(m.renderer)}, ${mb(m.all)}`;
for (const r of rows) {
  console.log(`| ${r.size} | x${r.slowdown} | ${four(r.beforePanels)} | ${four(r.peak)} | ${four(r.afterPanels)} |`);
}
console.log('\nEach stretch, worst step / p99 / over 10 ms / over a frame:');
for (const r of rows) {
  console.log(`${r.size} x${r.slowdown}: ` + [...r.byStretch].map(([name, t]) =>
    `${name} ${Math.max(...t).toFixed(1)}/${quantile(t, 0.99).toFixed(1)}/` +
    `${t.filter((x) => x > kGoalMilliseconds).length}/${t.filter((x) => x > kFrameMilliseconds).length} of ${t.length}`)
    .join('; '));
}
