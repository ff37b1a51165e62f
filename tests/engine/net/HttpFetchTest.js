// The web's fetch glue (engine/net/private/HttpFetch.js) under node's test runner, on a fetch and
// timers of the test's own: the desktop's rules for status, redirects, the body cap, the
// timeouts, the schemes and a worker that goes away.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const vm = require('node:vm');

const library = {};
const glue = {mergeInto: (into, parts) => Object.assign(into, parts),
              LibraryManager: {library}, AbortController, Promise, Uint8Array, Number, String};
vm.runInNewContext(
    fs.readFileSync(path.join(__dirname, '../../../engine/net/private/HttpFetch.js'), 'utf8'),
    glue);
const http = library.$aerolanceHttp;

// Timers that fire only when the test says how much time has passed.
function manualTimers() {
  let now = 0;
  let next = 1;
  const pending = new Map();
  return {
    set(callback, ms) { pending.set(next, {callback, at: now + ms}); return next++; },
    clear(id) { pending.delete(id); },
    advance(ms) {
      now += ms;
      for (const [id, timer] of [...pending]) {
        if (timer.at <= now) {
          pending.delete(id);
          timer.callback();
        }
      }
    },
  };
}

// A reply with the given status, headers and body chunks; `hold` keeps it from arriving.
function reply(status, chunks, headers = {}, type = 'basic') {
  let index = 0;
  return {
    status, type,
    headers: {get: (name) => headers[name.toLowerCase()] ?? null},
    body: {getReader: () => ({
      read: async () => index < chunks.length
          ? {done: false, value: new TextEncoder().encode(chunks[index++])}
          : {done: true},
    })},
  };
}

const job = (url, extra = {}) =>
    Object.assign({url, post: false, body: new Uint8Array(0), connectMs: 5000, totalMs: 10000,
                   maxBytes: 16}, extra);
const text = (result) => new TextDecoder().decode(result.body);

test('replies: a 2xx is a success, anything else fails with its status', async () => {
  const cases = [
    [200, ['{"Year":', '2027}'], true, ''],
    [204, [], true, ''],
    [404, ['missing'], false, 'HTTP status 404'],
    [500, [], false, 'HTTP status 500'],
    [302, [], false, 'HTTP status 302'],
  ];
  for (const [status, chunks, ok, error] of cases) {
    const result = await http.transfer(job('http://time.example/WebTime.svc/'),
                                       async () => reply(status, chunks), manualTimers());
    assert.deepStrictEqual([result.ok, result.status, result.error], [ok, status, error]);
    assert.strictEqual(text(result), chunks.join(''));
  }
});

test('a redirect is never followed', async () => {
  let asked = null;
  const result = await http.transfer(job('https://time.example/'), async (url, request) => {
    asked = request;
    return reply(0, [], {}, 'opaqueredirect');
  }, manualTimers());
  assert.strictEqual(asked.redirect, 'manual');
  assert.strictEqual(result.ok, false);
});

test('a body past the cap fails, declared or read', async () => {
  const declared = await http.transfer(job('http://a/'),
      async () => reply(200, ['x'], {'content-length': '17'}), manualTimers());
  assert.strictEqual(declared.error, 'reply body larger than 16 bytes');
  const read = await http.transfer(job('http://a/'),
      async () => reply(200, ['0123456789', '0123456']), manualTimers());
  assert.strictEqual(read.error, 'reply body larger than 16 bytes');
  assert.strictEqual(read.body.length, 0);
  const exact = await http.transfer(job('http://a/'),
      async () => reply(200, ['0123456789', '012345']), manualTimers());
  assert.strictEqual(exact.ok, true);
});

test('timeouts: no headers within the connect timeout, no whole reply within the total', async () => {
  const timers = manualTimers();
  let aborted = 0;
  const never = (url, request) => new Promise((resolve, reject) => {
    request.signal.addEventListener('abort', () => { aborted++; reject(new Error('aborted')); });
  });
  const connect = http.transfer(job('http://a/', {connectMs: 50}), never, timers);
  timers.advance(49);
  timers.advance(1);
  assert.strictEqual((await connect).error, 'Connection timed out after 50 milliseconds');

  // Headers in time, then a body that never ends.
  const slowTimers = manualTimers();
  const slow = http.transfer(job('http://a/', {connectMs: 50, totalMs: 200}), async () => ({
    status: 200, type: 'basic', headers: {get: () => null},
    body: {getReader: () => ({read: () => new Promise(() => {})})},
  }), slowTimers);
  await new Promise((resolve) => setImmediate(resolve));
  slowTimers.advance(100);
  slowTimers.advance(100);
  assert.strictEqual((await slow).error, 'Operation timed out after 200 milliseconds');
  assert.ok(aborted >= 1);
});

test('only http and https, and a failed fetch is a failed reply', async () => {
  for (const url of ['file:///etc/passwd', 'ftp://a/', 'no scheme', 'javascript:1']) {
    let fetched = false;
    const result = await http.transfer(job(url), async () => { fetched = true; }, manualTimers());
    assert.strictEqual(result.ok, false, url);
    assert.strictEqual(fetched, false, url);
    assert.match(result.error, /not supported/);
  }
  const refused = await http.transfer(job('HTTP://a/'),
      async () => { throw new TypeError('Failed to fetch'); }, manualTimers());
  assert.deepStrictEqual([refused.ok, refused.error], [false, 'Failed to fetch']);
  const none = await http.transfer(job('http://a/'), undefined, manualTimers());
  assert.strictEqual(none.error, 'no fetch in this runtime');
});

test('a POST sends its body', async () => {
  let sent = null;
  await http.transfer(job('http://a/', {post: true, body: new Uint8Array([1, 2, 3])}),
                      async (url, request) => { sent = request; return reply(200, []); },
                      manualTimers());
  assert.strictEqual(sent.method, 'POST');
  assert.deepStrictEqual([...sent.body], [1, 2, 3]);
});
