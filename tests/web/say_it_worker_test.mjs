// The page's worker (web/say-it/worker.js with the say-it-worker module built for the web, all
// served from the folder the web build gathers),
// run in a node worker thread as a browser runs it, judges takes of the course's narration
// exactly as the desktop's in-process Listener judged the same samples (tests/web/say_it_takes
// wrote them and its judgements), one at a time and in order; and a model it cannot fetch is
// answered as "cannot listen", for getting ready and for every take.
//   SAY_IT_TAKES=DESKTOP_TOOL SAY_IT_SITE=DIR node --test say_it_worker_test.mjs
import test from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startWorker, kOrigin } from './say_it_worker.mjs';

function desktopTakes() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'say-it-takes-'));
  execFileSync(process.env.SAY_IT_TAKES, [folder]);
  const made = JSON.parse(fs.readFileSync(path.join(folder, 'takes.json'), 'utf8'));
  for (const take of made.takes) {
    const bytes = fs.readFileSync(path.join(folder, take.samples));
    take.samples = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4).slice();
  }
  fs.rmSync(folder, { recursive: true });
  return made;
}

test('the worker judges each take as the desktop does, in order', async () => {
  const made = desktopTakes();
  assert.ok(made.takes.length >= 3);
  assert.ok(made.takes.some((take) => /m/.test(take.line)), 'some take has words missed');
  const worker = startWorker();
  try {
    worker.post({ type: 'model', url: kOrigin + 'say-it/model/' });
    worker.post({ type: 'ready', taught: made.taught });
    // All posted at once, as takes may be: each is answered after the one before.
    made.takes.forEach((take, i) => {
      const samples = take.samples.slice();
      worker.post({ type: 'judge', id: i + 1, samples, rate: take.rate, sentence: take.sentence }, [samples.buffer]);
    });
    for (let i = 0; i < made.takes.length; ++i)
      assert.deepEqual(await worker.answer(), { id: i + 1, line: made.takes[i].line }, `take ${i + 1}`);
  } finally {
    await worker.stop();
  }
});

test('a model that cannot be fetched is answered as cannot listen', async () => {
  const worker = startWorker({ acoustic: path.join(os.tmpdir(), 'no-such-model') });
  try {
    worker.post({ type: 'model', url: kOrigin + 'say-it/model/' });
    worker.post({ type: 'ready', taught: '' });
    worker.post({ type: 'judge', id: 7, samples: new Float32Array(44100), rate: 44100, sentence: 'hello\n' });
    assert.deepEqual(await worker.answer(), { id: 0, line: '' });
    assert.deepEqual(await worker.answer(), { id: 7, line: '' });
  } finally {
    await worker.stop();
  }
});
