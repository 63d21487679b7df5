// The page's start and its frame loop: the course's module and its start-up files fetched
// together, the learner's kept files restored, the first frame drawn, and from the learner's
// first tap (when the browser lets sound start) a frame step at every animation frame.
import createCourseModule from './course.js';
import { decodeStream, replay } from '../canvas/replay.js';
import { CourseInput } from './input.js';
import { CourseSound } from './sound.js';
import { KeptFiles, unpackBundle, writeFiles } from './files.js';
import { installOffline } from '../app/offline.js';
import { askFullScreenOnFirstTap, guardOrientation } from '../app/orientation.js';
import { startHearing } from '../say-it/hearing.js';

const kProfileFolder = '/profile';
// A sound file that could not be fetched is asked for again after this long, at the earliest.
const kRetryMilliseconds = 4000;

const canvas = document.getElementById('stage');
const keyboardField = document.getElementById('keyboard');
const startScreen = document.getElementById('start');
const message = document.getElementById('message');

function show(text) {
  message.querySelector('p').textContent = text;
  message.hidden = false;
}

// The canvas covers the page, in the device's own pixels.
function canvasSize() {
  const ratio = window.devicePixelRatio || 1;
  return [Math.max(1, Math.round(canvas.clientWidth * ratio)), Math.max(1, Math.round(canvas.clientHeight * ratio))];
}

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  return response.arrayBuffer();
}

// What the course's module calls on the page (src/platform/web, tools/course-web).
function pageCalls(state) {
  let wakeLock = null;
  return {
    keepAwake() {
      state.keepAwake = true;
      navigator.wakeLock?.request('screen').then((lock) => { wakeLock = lock; }).catch(() => {});
    },
    rewake() {
      if (state.keepAwake && (!wakeLock || wakeLock.released)) this.keepAwake();
    },
    // The page asks for full screen at the learner's first tap anyway (app/orientation.js).
    fullScreenAtNextTap() {},
    openLink(url) { window.open(url, '_blank', 'noopener'); },
    ended() {
      state.ended = true;
      show('The course has closed.');
    },
    store(path, bytes) { return state.kept.store(path, bytes); },
    mirror(folder) { state.kept.mirror(state.module.FS, folder); },
    askForMicrophone() { state.sound.askForMicrophone(); },
    startCapture(rate) { state.sound.startCapture(rate); },
    stopCapture() { state.sound.stopCapture(); },
    fetchSound(path) {
      const m = state.module;
      fetchBytes(path.slice(1))
        .then((bytes) => {
          writeFiles(m.FS, [{ path, bytes: new Uint8Array(bytes) }]);
          state.input.withStrings([path], (at) => m._course_page_arrived(at));
          state.wake?.();
        })
        .catch((error) => {
          console.error(`course: ${error}`);
          setTimeout(() => state.input.withStrings([path], (at) => m._course_page_not_arrived(at)), kRetryMilliseconds);
        });
    },
  };
}

async function start() {
  // First: a new build waiting to take over reloads the page once, before the course starts.
  await installOffline();
  guardOrientation(document.body);
  askFullScreenOnFirstTap(document.documentElement);
  const state = { kept: new KeptFiles(window.localStorage), surfaces: new Map(), images: new Map() };
  state.calls = pageCalls(state);
  const [module, bundle] = await Promise.all([
    createCourseModule({ page: state.calls }),
    fetchBytes('startup.bundle'),
    document.fonts.load('20px "DejaVu Sans"'),
    document.fonts.load('bold 20px "DejaVu Sans"'),
  ]);
  state.module = module;
  // The frame steps rest while nothing the course shows or plays can change without an event;
  // what reaches the course between them wakes them: input, the page resized, shown or hidden,
  // a sound file arriving, a hearing answered (its answer runs once the clock has caught up).
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
    'touchend', 'mousedown', 'mousemove', 'mouseup', 'keydown', 'keyup', 'input', 'compositionend', 'paste']) {
    window.addEventListener(type, () => state.wake?.(), { capture: true, passive: true });
  }
  if (module.courseHearing) {
    const answer = module.courseHearing.answer;
    module.courseHearing.answer = (...args) => {
      module._course_page_catch_up();
      answer(...args);
      state.wake?.();
    };
  }
  writeFiles(module.FS, unpackBundle(bundle));
  state.kept.restore(module.FS, kProfileFolder);
  state.sound = new CourseSound(module);
  state.input = new CourseInput(module, canvas, keyboardField);
  const [width, height] = canvasSize();
  if (module._course_page_start(width, height) !== 0) {
    show('The course could not start. The browser\'s console says why.');
    return;
  }
  state.sound.watchPermission();
  startHearing(module);
  // For the page's tests and measurements: the frame steps stop at hold() (the screen stays as
  // the last step drew it) and go on at go().
  const m = module;
  const withPath = (path, use) => {
    let answer;
    state.input.withStrings([path], (at) => { answer = use(at); });
    return answer;
  };
  window.course = {
    state, frames: 0, steps: 0, stepTimes: [], moduleTimes: [], streamSizes: [],
    hold() { state.held = true; },
    go() {
      state.held = false;
      state.wake();
    },
    ticks: () => m._course_page_ticks(),
    rootFrame: () => m._course_page_root_frame(),
    text: (path) => withPath(path, (at) => m.UTF8ToString(m._course_page_text_of(at))),
    label: (path) => withPath(path, (at) => m.UTF8ToString(m._course_page_label_of(at))),
    shown: (path) => withPath(path, (at) => m._course_page_shown(at) === 1),
    // A point of the stage in the page's own (CSS) pixels, where a pointer event lands there.
    pageAt: (x, y) => {
      const box = canvas.getBoundingClientRect();
      return {
        x: box.left + (x * box.width) / m._course_page_stage_width(),
        y: box.top + (y * box.height) / m._course_page_stage_height(),
      };
    },
    heard: () => state.sound.heard,
  };

  const step = (now) => {
    const begun = performance.now();
    const m = state.module;
    const at = m._course_page_frame(now) >> 2;
    const [streamAt, length, exitCode, wakeIn] = m.HEAP32.subarray(at, at + 4);
    const stepped = performance.now();
    ++window.course.steps;
    if (length > 0) {
      const stream = decodeStream(m.HEAPU8.slice(streamAt, streamAt + length).buffer);
      replay(stream, { target: canvas, images: state.images, surfaces: state.surfaces });
      ++window.course.frames;
      // What each drawing step cost the page's thread (the module's step and the replay), the
      // module's step alone and the stream's bytes, for the page's measurements; the last few
      // thousand.
      for (const [times, time] of [[window.course.stepTimes, performance.now() - begun],
        [window.course.moduleTimes, stepped - begun], [window.course.streamSizes, length]]) {
        times.push(time);
        if (times.length > 4000) times.splice(0, 1000);
      }
    }
    state.sound.feed(now);
    return [exitCode, wakeIn];
  };
  // At most one animation frame is asked for at a time; a step that needs none for a while
  // asks again by a timer, and one that needs none until an event asks nothing.
  const kFrameMilliseconds = 1000 / 60;
  let frameAsked = false;
  let timer = null;
  const loop = (now) => {
    frameAsked = false;
    if (state.ended || state.held) return;
    const [exitCode, wakeIn] = step(now);
    if (exitCode >= 0) return;
    if (wakeIn < 0) return;
    if (wakeIn <= kFrameMilliseconds) {
      state.wake();
    } else {
      timer = setTimeout(state.wake, wakeIn - kFrameMilliseconds);
    }
  };
  state.wake = () => {
    clearTimeout(timer);
    timer = null;
    if (frameAsked || state.ended || state.held || !state.begun) return;
    frameAsked = true;
    requestAnimationFrame(loop);
  };
  step(performance.now());  // the first frame, under the start screen while it shows
  window.course.firstFrame = performance.now();

  window.addEventListener('resize', () => {
    module._course_page_resize(...canvasSize());
    state.wake();
  });
  document.addEventListener('visibilitychange', () => {
    module._course_page_visible(document.hidden ? 0 : 1);
    state.wake();
    if (document.hidden) {
      state.sound.suspend();
    } else {
      state.sound.resume();
      state.calls?.rewake();
    }
  });
  state.input.onTap.push(() => state.sound.resume());

  await state.sound.ready;
  const begin = () => {
    startScreen.hidden = true;
    state.begun = true;
    state.wake();
  };
  if (state.sound.running() || !state.sound.context) return begin();
  // The browser keeps sound off until the learner taps: the course waits for that tap, so
  // that the opening is heard from its start.
  startScreen.hidden = false;
  startScreen.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    state.sound.resume();
    begin();
  }, { once: true });
}

start().catch((error) => {
  console.error(error);
  show('The course could not start. The browser\'s console says why.');
});
