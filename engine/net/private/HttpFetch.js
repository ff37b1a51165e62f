// The web's HTTP transfers over the browser's fetch(), linked into the program as an Emscripten
// library. The rules are the desktop's: http and https only, no redirects followed, a connect
// timeout (here: until the reply's headers arrive) and a total one, and a cap on the body, which
// is refused as soon as it is declared or read past. Finished transfers wait in a list that the
// C++ side takes from on the main loop; a worker that goes away drops its own.

var AerolanceHttpFetch = {
  $aerolanceHttp: {
    done: [],
    // "worker:id" to the job of a transfer in flight. A plain object: Emscripten writes this
    // library out as source, where a Map would become {}.
    running: {},

    // One transfer; resolves to {ok, status, body (Uint8Array), error}. `fetchFunction` and the
    // timer functions are parameters so that a test can drive them.
    transfer: function(job, fetchFunction, timers) {
      return new Promise(function(resolve) {
        var settled = false;
        var controller = new AbortController();
        var timersSet = [];
        function finish(result) {
          if (settled) return;
          settled = true;
          timersSet.forEach(function(timer) { timers.clear(timer); });
          resolve(result);
        }
        function fail(error, status) {
          controller.abort();
          finish({ok: false, status: status || 0, body: new Uint8Array(0), error: error});
        }
        var scheme = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(job.url);
        if (!scheme || !/^https?$/i.test(scheme[1])) {
          finish({ok: false, status: 0, body: new Uint8Array(0),
                  error: 'Protocol "' + (scheme ? scheme[1] : '') + '" not supported'});
          return;
        }
        if (typeof fetchFunction != 'function') {
          finish({ok: false, status: 0, body: new Uint8Array(0),
                  error: 'no fetch in this runtime'});
          return;
        }
        var headersArrived = false;
        timersSet.push(timers.set(function() {
          if (!headersArrived) fail('Connection timed out after ' + job.connectMs + ' milliseconds');
        }, job.connectMs));
        timersSet.push(timers.set(function() {
          fail('Operation timed out after ' + job.totalMs + ' milliseconds');
        }, job.totalMs));
        var tooLarge = 'reply body larger than ' + job.maxBytes + ' bytes';
        var request = {method: job.post ? 'POST' : 'GET', redirect: 'manual', cache: 'no-store',
                       signal: controller.signal};
        if (job.post) request.body = job.body;
        fetchFunction(job.url, request).then(function(response) {
          headersArrived = true;
          if (settled) return;
          if (response.type == 'opaqueredirect' || (response.status >= 300 && response.status < 400)) {
            fail('HTTP status ' + (response.status || 'of a redirect, which is not followed'),
                 response.status);
            return;
          }
          var declared = Number(response.headers.get('content-length'));
          if (declared > job.maxBytes) {
            fail(tooLarge, response.status);
            return;
          }
          var chunks = [];
          var received = 0;
          var reader = response.body.getReader();
          function pump() {
            return reader.read().then(function(part) {
              if (settled) return;
              if (part.done) {
                var body = new Uint8Array(received);
                var at = 0;
                chunks.forEach(function(chunk) { body.set(chunk, at); at += chunk.length; });
                var ok = response.status >= 200 && response.status <= 299;
                finish({ok: ok, status: response.status, body: body,
                        error: ok ? '' : 'HTTP status ' + response.status});
                return;
              }
              received += part.value.length;
              if (received > job.maxBytes) {
                fail(tooLarge, response.status);
                return;
              }
              chunks.push(part.value);
              return pump();
            });
          }
          return pump();
        }).catch(function(error) {
          fail(String(error && error.message ? error.message : error));
        });
        job.controller = controller;
      });
    },
  },

  aerolance_http_start__deps: ['$aerolanceHttp'],
  aerolance_http_start: function(worker, id, post, url, body, bodySize, connectMs, totalMs,
                                 maxBytes) {
    var job = {url: UTF8ToString(url), post: !!post, body: HEAPU8.slice(body, body + bodySize),
               connectMs: connectMs, totalMs: totalMs, maxBytes: maxBytes};
    var key = worker + ':' + id;
    var timers = {set: function(f, ms) { return setTimeout(f, ms); },
                  clear: function(t) { clearTimeout(t); }};
    var fetchFunction = typeof fetch == 'function' ? fetch.bind(globalThis) : undefined;
    aerolanceHttp.transfer(job, fetchFunction, timers).then(function(result) {
      if (!(key in aerolanceHttp.running)) return;  // Its worker has gone.
      delete aerolanceHttp.running[key];
      result.worker = worker;
      result.id = id;
      aerolanceHttp.done.push(result);
    });
    aerolanceHttp.running[key] = job;
  },

  // The first finished transfer of `worker`: 1 and its figures, or 0 when none has finished.
  aerolance_http_peek__deps: ['$aerolanceHttp'],
  aerolance_http_peek: function(worker, id, status, ok, bodySize, errorSize) {
    var result = aerolanceHttp.done.find(function(r) { return r.worker == worker; });
    if (!result) return 0;
    HEAP32[id >> 2] = result.id;
    HEAP32[status >> 2] = result.status;
    HEAP32[ok >> 2] = result.ok ? 1 : 0;
    HEAP32[bodySize >> 2] = result.body.length;
    HEAP32[errorSize >> 2] = lengthBytesUTF8(result.error) + 1;
    return 1;
  },

  // Copies out and forgets the transfer that peek named.
  aerolance_http_take__deps: ['$aerolanceHttp'],
  aerolance_http_take: function(worker, body, error, errorSize) {
    var index = aerolanceHttp.done.findIndex(function(r) { return r.worker == worker; });
    var result = aerolanceHttp.done.splice(index, 1)[0];
    HEAPU8.set(result.body, body);
    stringToUTF8(result.error, error, errorSize);
  },

  aerolance_http_count__deps: ['$aerolanceHttp'],
  aerolance_http_count: function(worker) {
    return aerolanceHttp.done.filter(function(r) { return r.worker == worker; }).length;
  },

  // The worker has gone: its transfers are abandoned and its results dropped.
  aerolance_http_drop__deps: ['$aerolanceHttp'],
  aerolance_http_drop: function(worker) {
    var prefix = worker + ':';
    Object.keys(aerolanceHttp.running).forEach(function(key) {
      if (key.indexOf(prefix) == 0) {
        var job = aerolanceHttp.running[key];
        if (job.controller) job.controller.abort();
        delete aerolanceHttp.running[key];
      }
    });
    aerolanceHttp.done = aerolanceHttp.done.filter(function(r) { return r.worker != worker; });
  },
};

mergeInto(LibraryManager.library, AerolanceHttpFetch);
