// The page's module's half of Say it's worker (a --js-library of the page's link): takes are
// posted to the worker that web/say-it/hearing.js starts, and its answers kept until the C++
// side reads them. Messages posted before the worker is attached wait for it, in order. What
// hearing.js calls (attach, answer, failed) is named in quotes, so a minifying link keeps it.
mergeInto(LibraryManager.library, {
  $courseHearing: {
    worker: null,
    waiting: [],
    lines: {},
    unanswered: {},  // the takes posted and not yet answered
    broken: false,   // the worker could not start or stopped
    // Called by startHearing once: from then on every message goes straight to `worker`.
    'attach': function (worker) {
      courseHearing.worker = worker;
      for (var i = 0; i < courseHearing.waiting.length; ++i)
        worker.postMessage(courseHearing.waiting[i].message, courseHearing.waiting[i].transfer);
      courseHearing.waiting = [];
    },
    post: function (message, transfer) {
      if (message.type === 'judge') courseHearing.unanswered[message.id] = true;
      if (courseHearing.broken) setTimeout(function () { courseHearing['failed'](); }, 0);
      else if (courseHearing.worker) courseHearing.worker.postMessage(message, transfer);
      else courseHearing.waiting.push({ message: message, transfer: transfer });
    },
    // Without a worker nothing can listen: getting ready and every take waiting are answered so.
    'failed': function () {
      var ids = Object.keys(courseHearing.unanswered);
      courseHearing.broken = true;
      courseHearing['answer'](0, '');
      for (var i = 0; i < ids.length; ++i) courseHearing['answer'](Number(ids[i]), '');
    },
    // The worker's answer to take `id` (0: getting ready); an empty line is "cannot listen".
    'answer': function (id, line) {
      delete courseHearing.unanswered[id];
      courseHearing.lines[id] = line;
      Module['_course_hearing_answered'](id);
    },
  },
  $courseHearing__postset: "Module['courseHearing'] = courseHearing;",

  course_hearing_get_ready__deps: ['$courseHearing'],
  course_hearing_get_ready: function (taught) {
    courseHearing.post({ type: 'ready', taught: UTF8ToString(taught) }, []);
  },

  course_hearing_judge__deps: ['$courseHearing'],
  course_hearing_judge: function (id, samples, count, rate, sentence) {
    // A copy of the take's own: the worker is handed its buffer rather than a copy of it.
    var take = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
    courseHearing.post({ type: 'judge', id: id, samples: take, rate: rate, sentence: UTF8ToString(sentence) },
      [take.buffer]);
  },

  course_hearing_take_line__deps: ['$courseHearing'],
  course_hearing_take_line: function (id, buffer, size) {
    var line = courseHearing.lines[id];
    delete courseHearing.lines[id];
    if (line === undefined) return -1;
    stringToUTF8(line, buffer, size);
    return lengthBytesUTF8(line);
  },
});
