// The course's page in Debian's headless chromium, as a learner on a phone meets it: it starts
// and draws its main screen as the desktop draws the same frame; a finger's tap on next shows
// the next sentence; narration reaches the sound output; a tap on a word says it; Say it judges
// a take given as the microphone; a quiz answer is typed through the page's own field, as a
// phone's keyboard types it; the learner's place is kept across a reload; once opened, it runs
// with the network cut off.
//   node --test course_page.mjs   with COURSE_PAGE (the built page), CANVAS_FRAME (the desktop
//   tool that draws a frame as the desktop does), COURSE_NARRATION, COURSE_SOURCE and OUT set
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { readPng } from '../canvas/png.mjs';
import { serve } from '../../scripts/web/static_server.mjs';

const { COURSE_PAGE: pageFolder, CANVAS_FRAME: canvasFrame, COURSE_NARRATION: narration, COURSE_SOURCE: source,
  OUT: out, FAKE_MICROPHONE: fakeMicrophone } = process.env;
const { chromium } = createRequire(path.join(source, 'web/package.json'))('playwright-core');
const kMainScreenFrame = 201;
// As the canvas painter's own check, a pixel differs when a channel is off by more than 40 of
// 255; over the whole screen at most 3 % may (the glyphs are the browser's own; measured about
// 1 %). The canvas painter's check against a picture holds the shapes to 0.5 % away from text.
const kChannel = 40, kWhole = 0.03;

let server, browser, address, centres;

// Where the desktop's hit testing finds each clip taking taps, in stage points.
function centresOf(paths, { profile = null, clicks = [], after = 0 } = {}) {
  const args = ['--centres', paths.join(','), '--content', path.join(source, 'course'), '--narration', narration];
  if (profile) args.push('--profile', profile);
  for (const clip of clicks) args.push('--click', clip);
  args.push('--after', String(after));
  return JSON.parse(execFileSync(canvasFrame, args, { encoding: 'utf8' }));
}

before(async () => {
  centres = centresOf(['nextb', 'puseb', 'txtcon/sentence@name', 'practice/sayit']);
  mkdirSync(out, { recursive: true });
  server = await serve(pageFolder);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
      '--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
      `--use-file-for-fake-audio-capture=${fakeMicrophone}`],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A phone held sideways: width x height device pixels at a device pixel ratio of 2, touch.
async function openPhone(width, height, context = null) {
  context ??= await browser.newContext({
    viewport: { width: width / 2, height: height / 2 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (line) => { if (line.type() === 'error') problems.push(line.text()); });
  await page.goto(address);
  await page.waitForFunction(() => window.course?.firstFrame, null, { timeout: 30000 });
  return { context, page, problems };
}

const untilMainScreen = (page) =>
  page.waitForFunction((frame) => window.course.rootFrame() >= frame, kMainScreenFrame, { timeout: 30000 });

async function tapOn(page, clip, known = centres) {
  assert.ok(known[clip], `${clip} takes no taps`);
  const at = await page.evaluate(([x, y]) => window.course.pageAt(x, y), known[clip]);
  await page.touchscreen.tap(at.x, at.y);
}

function differing(a, b, width, height) {
  let count = 0;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = 4 * (y * width + x);
      if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]),
        Math.abs(a[i + 2] - b[i + 2])) > kChannel) ++count;
    }
  return count / (width * height);
}

for (const [width, height] of [[2400, 1080], [1600, 720]]) {
  test(`at ${width}x${height} the main screen is drawn as the desktop draws the same frame`, async () => {
    const { context, page, problems } = await openPhone(width, height);
    await untilMainScreen(page);
    await page.evaluate(() => window.course.hold());
    await page.waitForTimeout(100);
    const ticks = await page.evaluate(() => window.course.ticks());
    const shot = readPng(await page.screenshot({ path: path.join(out, `page-${width}x${height}.png`) }));
    const desktop = path.join(out, `desktop-${width}x${height}.png`);
    execFileSync(canvasFrame, ['--size', `${width}x${height}`, '--ticks', String(ticks), '--png', desktop,
      '--stream', path.join(out, `desktop-${width}x${height}.cvs`), '--content', path.join(source, 'course'),
      '--narration', narration]);
    const reference = readPng(readFileSync(desktop));
    assert.equal(shot.width, reference.width);
    const share = differing(shot.rgba, reference.rgba, shot.width, shot.height);
    console.log(`${width}x${height}: ${(100 * share).toFixed(2)} % of pixels differ after ${ticks} ticks`);
    assert.ok(share < kWhole, `${(100 * share).toFixed(2)} % of the pixels differ`);
    assert.deepEqual(problems, []);
    await context.close();
  });
}

test('a finger on next shows the next sentence; the narration is heard', async () => {
  const { context, page, problems } = await openPhone(1600, 720);
  await untilMainScreen(page);
  await page.waitForFunction(() => window.course.heard() > 4410, null, { timeout: 20000 });
  const first = await page.evaluate(() => window.course.text('txtcon/sentence'));
  await tapOn(page, 'nextb');
  await page.waitForFunction((was) => window.course.text('txtcon/sentence') !== was, first, { timeout: 5000 });
  assert.match(await page.evaluate(() => window.course.text('txtcon/sentence')), /\w/);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a tap on a word of the shown sentence says it', async () => {
  const { context, page } = await openPhone(1600, 720);
  await untilMainScreen(page);
  await tapOn(page, 'puseb');
  await page.waitForTimeout(600);
  const heard = await page.evaluate(() => window.course.heard());
  await page.waitForTimeout(600);
  assert.equal(await page.evaluate(() => window.course.heard()), heard, 'the pause leaves nothing sounding');
  await tapOn(page, 'txtcon/sentence@name');
  await page.waitForFunction((was) => window.course.heard() > was + 2205, heard, { timeout: 5000 });
  await context.close();
});

test('Say it judges a take given as the microphone', async () => {
  const { context, page, problems } = await openPhone(1600, 720);
  await untilMainScreen(page);
  await tapOn(page, 'practice/sayit');
  await page.waitForFunction(() => window.course.text('practice/saymessage') === 'Say the sentence, then tap Stop.',
    null, { timeout: 10000 });
  await page.waitForTimeout(3000);  // the take, played by the fake microphone from its start
  await tapOn(page, 'practice/sayit');
  await page.waitForFunction(() => /^(Well said|Nearly|Try again)/.test(window.course.text('practice/saymessage')),
    null, { timeout: 60000 });
  const verdict = await page.evaluate(() => window.course.text('practice/saymessage'));
  console.log(`Say it: ${verdict}`);
  assert.match(verdict, /^Well said! 5 of 5 words heard/);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a quiz answer typed on the keyboard is judged', async () => {
  const { context, page, problems } = await openPhone(1600, 720);
  await untilMainScreen(page);
  const quiz = centresOf(['quizehome/levelqiz/input_txt1', 'quizehome/levelqiz/s1'],
    { clicks: ['quizee'], after: 240 });
  await tapOn(page, 'quizee', centresOf(['quizee']));
  await page.waitForTimeout(10000);  // the quiz's opening
  await tapOn(page, 'quizehome/levelqiz/input_txt1', quiz);
  await page.keyboard.type('is nice');
  await page.waitForFunction(() => window.course.text('quizehome/levelqiz/input_txt1') === 'is nice', null,
    { timeout: 5000 });
  // The last letter taken back and typed again: the page's editing keys reach the field.
  await page.keyboard.press('Backspace');
  await page.keyboard.type('e');
  await tapOn(page, 'quizehome/levelqiz/s1', quiz);
  await page.waitForFunction(() => window.course.label('quizehome/levelqiz/ansewer') === 'c', null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => window.course.text('quizehome/levelqiz/input_txt1')), 'is nice');
  assert.deepEqual(problems, []);
  await context.close();
});

test('once opened, the course reloads and runs with the network cut off', async () => {
  const { context, page } = await openPhone(1600, 720);
  // The service worker keeps the page from its first visit, and what the course fetches from
  // the next load on: the narration it reaches.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await untilMainScreen(page);
  await page.waitForFunction(() => window.course.heard() > 22050, null, { timeout: 20000 });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.course?.firstFrame, null, { timeout: 30000 });
  await untilMainScreen(page);
  await page.waitForFunction(() => window.course.heard() > 22050, null, { timeout: 20000 });
  assert.equal(await page.evaluate(() => window.course.text('txtcon/sentence')), 'Hello! My name is Susan.');
  await context.close();
});

test('the learner\'s place is kept across a reload', async () => {
  const { context, page } = await openPhone(1600, 720);
  await untilMainScreen(page);
  await tapOn(page, 'nextb');
  await page.waitForTimeout(300);
  await tapOn(page, 'nextb');
  await page.waitForTimeout(500);
  // Held there, so that the conversation does not go on by itself to a later sentence.
  await page.evaluate(() => window.course.hold());
  const reached = await page.evaluate(() => window.course.text('txtcon/sentence'));
  const kept = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)
    .filter(([key]) => key.startsWith('english-course:/profile/'))));
  assert.notEqual(Object.keys(kept).length, 0, 'nothing is kept in the browser\'s storage');
  // The desktop, given the same kept files, shows its continue control where the page must.
  const profile = path.join(out, 'profile');
  mkdirSync(profile, { recursive: true });
  for (const [key, value] of Object.entries(kept))
    writeFileSync(path.join(profile, path.basename(key)), Buffer.from(value, 'base64'));
  const continueAt = centresOf(['practice/continueplace'], { profile });
  await page.reload();
  await page.waitForFunction(() => window.course?.firstFrame, null, { timeout: 30000 });
  await untilMainScreen(page);
  assert.notEqual(await page.evaluate(() => window.course.text('txtcon/sentence')), reached, 'a fresh start shows 1');
  await page.waitForFunction(() => window.course.shown('practice/continueplace'), null, { timeout: 10000 });
  await tapOn(page, 'practice/continueplace', continueAt);
  await page.waitForFunction((was) => window.course.text('txtcon/sentence') === was, reached, { timeout: 10000 });
  await context.close();
});
