// The page at rest in Debian's headless chromium, at a phone size: the paused main screen, then
// the grammar board open and still. For each, the frame steps the page ran and the time its
// main thread spent on tasks (chromium's own count, Performance.getMetrics) over a span, as a
// share of one core. The controls' centres come from the desktop's hit testing (canvas-frame).
// For comparison the paused main screen is measured again with a frame step at every animation
// frame, as the page ran before its steps rested (the page itself is woken at each one).
//   node bench/web/page_idle.mjs PAGE_DIR DESKTOP_BUILD [SECONDS]     (default 20 s)
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { createRequire } from 'node:module';
import { serve } from '../../scripts/web/static_server.mjs';

const [pageFolder, desktopBuild, seconds = '20'] = process.argv.slice(2);
const span = Number(seconds) * 1000;
const { chromium } = createRequire(new URL('../../web/package.json', import.meta.url).pathname)('playwright-core');
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const kMainScreenFrame = 201;

const centres = JSON.parse(execFileSync(path.join(desktopBuild, 'tools/canvas-frame/canvas-frame'),
  ['--centres', 'puseb,a1', '--content', path.join(source, 'course')], { encoding: 'utf8' }));
const server = await serve(pageFolder);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
});
const [width, height] = [1600, 720];
const context = await browser.newContext({
  viewport: { width: width / 2, height: height / 2 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
});
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Performance.enable');
const taskSeconds = async () =>
  (await cdp.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration').value;
const tap = async (clip) => {
  const at = await page.evaluate(([x, y]) => window.course.pageAt(x, y), centres[clip]);
  await page.touchscreen.tap(at.x, at.y);
};

// Whether the canvas's pixels hold still for a second.
const still = async () => {
  const first = await page.screenshot();
  await page.waitForTimeout(1000);
  return Buffer.compare(first, await page.screenshot()) === 0;
};

const measure = async (what) => {
  const held = await still();
  const [tasks, steps] = [await taskSeconds(), await page.evaluate(() => window.course.steps)];
  await page.waitForTimeout(span);
  const used = (await taskSeconds()) - tasks;
  const stepped = (await page.evaluate(() => window.course.steps)) - steps;
  console.log(`${width}x${height}, ${what}: main thread ${(100 * used * 1000 / span).toFixed(3)} % of one core over ` +
    `${span / 1000} s, ${stepped} frame steps (${(stepped * 1000 / span).toFixed(2)} a second); screen still: ` +
    `${held ? 'yes' : 'no'}`);
};

await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction((frame) => window.course?.rootFrame() >= frame, kMainScreenFrame, { timeout: 120000 });
await page.waitForTimeout(2000);
await tap('puseb');
await page.waitForTimeout(3000);
await measure('paused main screen');
await page.evaluate(() => {
  const everyFrame = () => {
    window.course.state.wake();
    if (!window.stopWaking) requestAnimationFrame(everyFrame);
  };
  requestAnimationFrame(everyFrame);
});
await measure('paused main screen, stepped at every animation frame');
await page.evaluate(() => { window.stopWaking = true; });
await tap('a1');
await page.waitForTimeout(18000);  // the board's opening, 364 frames
await measure('grammar board open');
await context.close();
await browser.close();
server.close();
