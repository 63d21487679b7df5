// Say it's Web Worker: hears the learner's takes off the page's main thread. A classic worker,
// not a module one: emscripten 3.1.6 writes the recogniser's module (say-it-worker.js) as a
// classic script, which importScripts loads, and classic workers run in every phone browser
// (module workers came to Firefox only in 2023). It uses no threads, so the page needs no
// cross-origin isolation headers.
//
// Messages from the page (web/say-it/hearing.js and the page's module), handled one at a time,
// in order:
//   {type: 'model', url}                     where the model lies (a folder URL): nothing fetched yet
//   {type: 'ready', taught}                  fetch the model and read the recogniser, once
//                                            (taught: "word\tphones" lines)
//   {type: 'judge', id, samples, rate, sentence}   (the sentence's words one a line)
// Answers: {id, line}: the judgement's line (speech/judgement_wire.h), or '' for "cannot
// listen"; getting ready (id 0) is answered only when the recogniser cannot be read.
'use strict';

// The model's files as the worker fetches them, below the model's URL, and where they go.
const kAcousticFiles = ['feat.params', 'mdef', 'means', 'noisedict', 'sendump', 'transition_matrices', 'variances'];
const kAcoustic = '/model/en-us';
const kDictionary = '/model/course.dict';

let modelUrl = new URL('model/', self.location.href).href;
let taught = '';
let recogniser = null;  // a promise of the module with its recogniser read, or of null

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ': ' + response.status);
  return new Uint8Array(await response.arrayBuffer());
}

async function readRecogniser() {
  try {
    const files = await Promise.all([
      ...kAcousticFiles.map((name) => fetchBytes(new URL('en-us/' + name, modelUrl).href)),
      fetchBytes(new URL('course.dict', modelUrl).href),
    ]);
    importScripts('say-it-worker.js');
    const module = await createSayItModule();
    module.FS.mkdirTree(kAcoustic);
    kAcousticFiles.forEach((name, i) => module.FS.writeFile(kAcoustic + '/' + name, files[i]));
    module.FS.writeFile(kDictionary, files[kAcousticFiles.length]);
    const read = module.ccall('say_it_ready', 'number', ['string', 'string', 'string'],
      [kAcoustic, kDictionary, taught]);
    return read ? module : null;
  } catch (error) {
    return null;
  }
}

function judge(module, message) {
  const samples = message.samples;
  const at = module._malloc(Math.max(1, samples.length) * 4);
  try {
    module.HEAPF32.set(samples, at >> 2);
    return module.ccall('say_it_judge', 'string', ['number', 'number', 'number', 'string'],
      [at, samples.length, message.rate, message.sentence]);
  } finally {
    module._free(at);
  }
}

async function handle(message) {
  if (message.type === 'model') {
    modelUrl = message.url;
  } else if (message.type === 'ready') {
    if (recogniser) return;
    taught = message.taught || '';
    recogniser = readRecogniser();
    if (!(await recogniser)) self.postMessage({ id: 0, line: '' });
  } else if (message.type === 'judge') {
    if (!recogniser) recogniser = readRecogniser();
    const module = await recogniser;
    let line = '';
    try {
      if (module) line = judge(module, message);
    } catch (error) {
      line = '';
    }
    self.postMessage({ id: message.id, line: line });
  }
}

let queue = Promise.resolve();
self.onmessage = (event) => {
  queue = queue.then(() => handle(event.data)).catch(() => {
    if (event.data && event.data.type === 'judge') self.postMessage({ id: event.data.id, line: '' });
  });
};
