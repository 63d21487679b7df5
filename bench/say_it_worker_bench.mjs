// Say it's worker under node, on the take bench_say_it_take judges on the desktop (the course's
// narration of sentence 1), run in a node worker thread as a browser runs it:
//   reading: from the first message to the answer to a tenth of a second of silence, the model
//            fetched (from the disk) into the module's memory and the recogniser read;
//   judging: the take judged, from posting it to its answer (median of 9 runs).
// Run after ./test (the desktop build's takes, the web build's worker):
//   SAY_IT_TAKES=build/tests/say_it_takes SAY_IT_SITE=build-web/core/say-it \
//     taskset -c 2 node bench/say_it_worker_bench.mjs
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startWorker, kOrigin } from '../tests/web/say_it_worker.mjs';

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'say-it-bench-'));
execFileSync(process.env.SAY_IT_TAKES, [folder]);
const made = JSON.parse(fs.readFileSync(path.join(folder, 'takes.json'), 'utf8'));
const take = made.takes[0];
const bytes = fs.readFileSync(path.join(folder, take.samples));
const samples = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4).slice();
fs.rmSync(folder, { recursive: true });

const worker = startWorker();
const judge = async (id, sound, sentence) => {
  const copy = sound.slice();
  const start = performance.now();
  worker.post({ type: 'judge', id, samples: copy, rate: take.rate, sentence }, [copy.buffer]);
  const answer = await worker.answer();
  if (answer.id !== id || !answer.line) throw new Error('take ' + id + ' was not judged');
  return { seconds: (performance.now() - start) / 1000, line: answer.line };
};

const start = performance.now();
worker.post({ type: 'model', url: kOrigin + 'say-it/model/' });
worker.post({ type: 'ready', taught: made.taught });
await judge(1, new Float32Array(take.rate / 10), 'hello\n');
console.log(`reading the recogniser in the worker: ${((performance.now() - start) / 1000).toFixed(3)} s`);
const runs = [];
let line = '';
for (let i = 0; i < 9; ++i) ({ seconds: runs[i], line } = await judge(2 + i, samples, take.sentence));
runs.sort((a, b) => a - b);
console.log(`judging sentence 1's narration (${(samples.length / take.rate).toFixed(2)} s of sound): ` +
  `${runs[4].toFixed(3)} s median; ${line} (the desktop: ${take.line})`);
await worker.stop();
