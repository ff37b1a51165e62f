// The browser test of the web build: Debian's chromium, headless, on its software WebGL, driven
// over the DevTools protocol. Serves build/web with tools/web/serve.py on a free port and opens
// each page in a phone's viewport with touch. Any console error fails the test.
//
// node tests/web/browser-test.js [build/web]   (AEROLANCE_WEB_SHOTS=DIR keeps a battle's picture)

"use strict";

const path = require("path");
const helpers = require("./helpers");

const { root, phone, startServer, launch } = helpers;

const buildFolder = path.resolve(process.argv[2] || path.join(root, "build/web"));

// The time service of every check: its day is fixed.
function startTimeService(pageOrigin) {
  return helpers.startTimeService(pageOrigin, ["--date", "2026-03-01"]);
}

// Each check in a context of its own: a new player's storage.
async function openPage(browser, address, consoleErrors, viewport = phone) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  page.on("console", (message) => {
    if (message.type() === "error") consoleErrors.push(message.text());
  });
  page.on("pageerror", (error) => consoleErrors.push(String(error)));
  return page;
}

async function renderCheck(browser, address) {
  const errors = [];
  const page = await openPage(browser, address, errors);
  await page.goto(`${address}checks/render-check.html`);
  await page.waitForFunction(() => window.renderCheck !== undefined, { timeout: 60000 });
  const verdict = await page.evaluate(() => window.renderCheck);
  await page.browserContext().close();
  if (!verdict.ok) throw new Error(`WebGL frame: ${verdict.failures.join("; ")}`);
  if (process.env.AEROLANCE_VERBOSE) console.log(JSON.stringify(verdict));
  return errors;
}

// The game as the probe build reports it (tests/web/GameProbe.cpp).
async function gameState(page) {
  return page.evaluate(() =>
    window.aerolanceStarted !== undefined ? JSON.parse(UTF8ToString(Module._probe_state())) : null);
}

async function waitForGame(page, what, condition, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < deadline) {
    state = await gameState(page);
    if (state && condition(state)) return state;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no ${what} within ${seconds} s; the game last showed ${JSON.stringify(state)}`);
}

// A design point (480 x 800, y up) to the page's CSS pixels, through the letterbox.
async function pagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  });
  const scale = Math.min(box.width / 480, box.height / 800);
  return { x: box.left + (box.width - 480 * scale) / 2 + x * scale,
           y: box.top + (box.height - 800 * scale) / 2 + (800 - y) * scale };
}

// What a browser says when the tab is hidden or shown again.
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
    Object.defineProperty(document, "visibilityState",
                          { configurable: true, get: () => (isHidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
  await new Promise((resolve) => setTimeout(resolve, 300));
}

// Through the start menu (the day's reward collected) and the shop into a battle, the plane
// dragged, the tab hidden and shown, the phone turned; then a reload finds the gold the shop left.
async function playCheck(browser, address) {
  const errors = [];
  const { child: service, address: timeService } = await startTimeService(new URL(address).origin);
  try {
    const page = await openPage(browser, address, errors);
    const url = `${address}checks/probe.html?time-service=${encodeURIComponent(timeService)}&seed=7`;
    await page.goto(url);
    await waitForGame(page, "start menu", (state) => state.screen === "start menu");
    // The reward panel comes with the time service's reply; its button collects the day.
    let rewarded = null;
    for (let attempt = 0; attempt < 20 && rewarded === null; ++attempt) {
      await tap(page, 240, 112);
      rewarded = await waitForGame(page, "day's reward", (state) => state.gold === 1000, 1)
        .catch(() => null);
    }
    if (rewarded === null) throw new Error("the day's reward was never collected");
    await tap(page, 240, 340);
    await waitForGame(page, "shop", (state) => state.screen === "shop");
    await tap(page, 362, 455);
    await tap(page, 362, 455);
    const bought = await waitForGame(page, "purchase", (state) => state.gold < rewarded.gold);
    await tap(page, 420, 31);
    const battle = await waitForGame(page, "battle", (state) => state.screen === "battle" &&
                                                             state.hero !== undefined);
    // The first lesson of the tutorial takes a tap; then the plane follows the finger.
    let before = null;
    let moved = null;
    for (let attempt = 0; attempt < 30 && moved === null; ++attempt) {
      await tap(page, 446, 775);
      before = await gameState(page);
      const from = await pagePoint(page, before.hero[0], before.hero[1] - 40);
      await page.touchscreen.touchStart(from.x, from.y);
      for (let i = 1; i <= 10; ++i) {
        await page.touchscreen.touchMove(from.x + 8 * i, from.y - 6 * i);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      await page.touchscreen.touchEnd();
      const now = await gameState(page);
      if (now.hero && now.hero[0] > before.hero[0] + 20) moved = now;
    }
    if (moved === null) throw new Error(`the plane never followed a drag: ${before.hero}`);
    const after = await waitForGame(page, "battle advancing",
                                    (state) => state.steps > moved.steps + 60);
    // AEROLANCE_WEB_SHOTS=DIR keeps what the phone showed, to look at.
    if (process.env.AEROLANCE_WEB_SHOTS) {
      await page.screenshot({ path: path.join(process.env.AEROLANCE_WEB_SHOTS, "battle.png") });
    }
    if (after.screen !== "battle") throw new Error(`the battle became ${after.screen}`);
    if (!(after.steps > battle.steps)) throw new Error("the battle did not advance");

    // A hidden tab is the phone's app in the background: the battle holds until it is back.
    await setHidden(page, true);
    const hidden = await gameState(page);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const stillHidden = await gameState(page);
    if (stillHidden.steps !== hidden.steps) {
      throw new Error(`a hidden tab ran ${stillHidden.steps - hidden.steps} steps`);
    }
    await setHidden(page, false);
    await waitForGame(page, "the battle back", (state) => state.steps > hidden.steps + 30, 10);

    // Turned sideways: the canvas keeps the design's aspect in the new window, at its pixels.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await page.waitForFunction((ratio) => {
      const canvas = document.getElementById("canvas");
      const box = canvas.getBoundingClientRect();
      return Math.abs(canvas.width - box.width * ratio) <= 1 &&
             Math.abs(canvas.height - box.height * ratio) <= 1 &&
             Math.abs(box.width / box.height - 0.6) < 0.01 && box.height <= window.innerHeight;
    }, { timeout: 10000 }, phone.deviceScaleFactor);
    const turned = await gameState(page);
    await waitForGame(page, "frames after the turn", (state) => state.steps > turned.steps + 30, 10);
    await page.setViewport(phone);

    await page.reload();
    const again = await waitForGame(page, "start menu after the reload",
                                    (state) => state.screen === "start menu");
    if (again.gold !== bought.gold || again.stored.Gold !== bought.stored.Gold) {
      throw new Error(`the reload found gold ${again.gold} (${again.stored.Gold}), ` +
                      `not ${bought.gold} (${bought.stored.Gold})`);
    }
    await page.browserContext().close();
  } finally {
    service.kill();
  }
  return errors;
}

// A kept run of the desktop (tests/hosts/desktop/runs) replayed at its steps with its seed: the
// screens it shows and the values it stores must be the desktop's (<run>.end.json, which the
// desktop's replay test checks too).
async function replayCheck(browser, address, run, frames) {
  const errors = [];
  const runs = path.join(root, "tests/hosts/desktop/runs");
  const script = require("fs").readFileSync(path.join(runs, `${run}.txt`), "utf8");
  const kept = JSON.parse(require("fs").readFileSync(path.join(runs, `${run}.end.json`), "utf8"));
  const seed = /^seed (\d+)$/m.exec(script)[1];
  const { child: service, address: timeService } = await startTimeService(new URL(address).origin);
  try {
    const page = await openPage(browser, address, errors);
    await page.evaluateOnNewDocument((text) => { window.aerolanceReplay = text; }, script);
    await page.goto(`${address}checks/probe.html?time-service=${encodeURIComponent(timeService)}` +
                    `&seed=${seed}`);
    const end = await waitForGame(page, `step ${frames}`, (state) => state.steps >= frames, 120);
    const screens = await page.evaluate(() => JSON.parse(UTF8ToString(Module._probe_screens())));
    await page.browserContext().close();
    if (JSON.stringify(screens) !== JSON.stringify(kept.screens)) {
      throw new Error(`screens ${screens.join(" > ")}, not ${kept.screens.join(" > ")}`);
    }
    const differing = Object.keys(kept.stored).filter((key) => end.stored[key] !== kept.stored[key]);
    if (differing.length > 0) {
      throw new Error("stored values differ: " + differing.map((key) =>
        `${key} ${end.stored[key]} (desktop ${kept.stored[key]})`).join(", "));
    }
  } finally {
    service.kill();
  }
  return errors;
}

// A phone at 3 device pixels a CSS pixel and one at 1: each page fetches the shared files and
// the one image set its canvas draws with (390 CSS pixels for 480 points: 2.44 and 0.81 pixels a
// point), and the game draws with that set. A window that changed between the page's choice and
// the game's start (here a ratio of 2 when the page asks, 1 after) keeps the set fetched.
async function densityCheck(browser, address) {
  const errors = [];
  const { child: service, address: timeService } = await startTimeService(new URL(address).origin);
  try {
    for (const screen of [
      { ratio: 3, fetched: 3, said: /pixels per point: drawing with the 3x images/ },
      { ratio: 1, fetched: 1, said: /pixels per point: drawing with the 1x images/ },
      { ratio: 1, pageRatio: 2, fetched: 2, said: /the page fetched the 2x images/ },
    ]) {
      await densityAt(browser, address, timeService, screen, errors);
    }
  } finally {
    service.kill();
  }
  return errors;
}

// The page on `screen`, its console errors kept in `errors`.
async function densityAt(browser, address, timeService, screen, errors) {
  const what = `at ${screen.ratio} device pixels` +
               (screen.pageRatio ? ` (${screen.pageRatio} when the page chose)` : "");
  const page = await openPage(browser, address, errors,
                              { ...phone, deviceScaleFactor: screen.ratio });
  if (screen.pageRatio) {
    await page.evaluateOnNewDocument((first) => {
      let reads = 0;
      Object.defineProperty(window, "devicePixelRatio", {
        configurable: true, get: () => (reads++ === 0 ? first : 1) });
    }, screen.pageRatio);
  }
  const packs = [];
  page.on("request", (request) => {
    const pack = /\/(assets-[^/]*)\.data$/.exec(request.url());
    if (pack) packs.push(pack[1]);
  });
  const chosen = [];
  page.on("console", (message) => {
    if (/images/.test(message.text())) chosen.push(message.text());
  });
  await page.goto(`${address}checks/probe.html?time-service=${encodeURIComponent(timeService)}`);
  await waitForGame(page, "start menu", (state) => state.screen === "start menu");
  if (process.env.AEROLANCE_WEB_SHOTS && !screen.pageRatio) {
    await page.screenshot({ path: path.join(process.env.AEROLANCE_WEB_SHOTS,
                                            `menu-dpr${screen.ratio}.png`) });
  }
  await page.browserContext().close();
  const wanted = [`assets-${screen.fetched}x`, "assets-common"];
  if (JSON.stringify(packs.sort()) !== JSON.stringify(wanted)) {
    throw new Error(`${what} the page fetched ${packs.join(", ")}, not ${wanted.join(", ")}`);
  }
  if (chosen.length !== 1 || !screen.said.test(chosen[0])) {
    throw new Error(`${what} the game said: ${chosen.join(" | ")}`);
  }
}

// A browser without WebGL: the page says so instead of loading for ever (its log's errors are
// the expected ones).
async function noWebGlCheck(browser, address) {
  const bare = await launch(["--disable-webgl"]);
  try {
    const page = await bare.newPage();
    await page.goto(`${address}site/`);
    await page.waitForFunction(() => /cannot run the game/.test(
      document.getElementById("status").textContent), { timeout: 30000 });
  } finally {
    await bare.close();
  }
  return [];
}

// The sound's last stage on the browser's own Web Audio, rendered offline: a stack of loud tones
// that sets in after a silence stays under full scale, as on the desktop, and a tone under the
// ceiling keeps its level (measured in the second half: the browser's compressor eases in over
// the first fifth of a second of a new context).
async function limiterCheck(browser, address) {
  const errors = [];
  const page = await openPage(browser, address, errors);
  await page.goto(`${address}site/`);
  await page.waitForFunction(() => typeof aerolanceAudio !== "undefined", { timeout: 30000 });
  const heard = await page.evaluate(async () => {
    const rate = 44100;
    async function through(amplitudes, startAt) {
      const context = new OfflineAudioContext(1, rate, rate);
      const input = aerolanceAudio.limiter(context);
      amplitudes.forEach((amplitude, i) => {
        const tone = context.createOscillator();
        tone.frequency.value = 220 * (i + 1);
        const level = context.createGain();
        level.gain.value = amplitude;
        tone.connect(level).connect(input);
        tone.start(startAt);
      });
      const samples = (await context.startRendering()).getChannelData(0);
      const peak = samples.reduce((most, sample) => Math.max(most, Math.abs(sample)), 0);
      const steady = samples.subarray(rate / 2);
      const squares = steady.reduce((sum, sample) => sum + sample * sample, 0);
      return { peak, rms: Math.sqrt(squares / steady.length) };
    }
    return { quiet: await through([0.25], 0), loud: await through(Array(8).fill(0.8), 0.5) };
  });
  const decibels = (ratio) => 20 * Math.log10(ratio);
  const quietChange = decibels(heard.quiet.rms / (0.25 / Math.SQRT2));
  if (Math.abs(quietChange) > 0.1) {
    throw new Error(`a tone under the ceiling changed by ${quietChange.toFixed(2)} dB`);
  }
  if (heard.loud.peak > 1) {
    throw new Error(`eight loud tones reached ${heard.loud.peak.toFixed(3)}: they clip`);
  }
  console.log(`  a tone peaking at -12 dBFS changed by ${quietChange.toFixed(3)} dB; eight tones that ` +
              `would reach +16 dBFS peaked at ${decibels(heard.loud.peak).toFixed(2)} dBFS`);
  return errors.filter((error) => !/WebTime|404/.test(error));
}

// What a phone keeps on its home screen: the page's manifest reads without a fault and names a
// full-screen, upright game, and its icons load at the sizes it gives.
async function homeScreenCheck(browser, address) {
  const errors = [];
  const page = await openPage(browser, address, errors);
  await page.goto(`${address}site/`);
  const session = await page.createCDPSession();
  const manifest = await session.send("Page.getAppManifest");
  if (!manifest.url || manifest.errors.length > 0) {
    throw new Error(`the manifest (${manifest.url || "none"}): ` +
                    manifest.errors.map((error) => error.message).join("; "));
  }
  const fields = JSON.parse(manifest.data);
  if (fields.display !== "fullscreen" || fields.orientation !== "portrait" || fields.start_url) {
    throw new Error(`the manifest says ${manifest.data}`);
  }
  for (const icon of fields.icons) {
    const size = await page.evaluate(async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, icon.src);
    if (size !== icon.sizes) throw new Error(`${icon.src} is ${size}, not ${icon.sizes}`);
  }
  return errors.filter((error) => !/WebTime|404/.test(error));
}

// A file of the game that does not arrive: the page says so, and the game does not start without
// it (the console's errors are the expected ones).
async function missingFilesCheck(browser, address) {
  const cutOff = (request) => request.abort();
  const notFound = (request) => request.respond({ status: 404 });
  for (const missing of [
    { file: /assets-common\.data$/, how: "cut off", answer: cutOff },
    { file: /assets-\dx\.js$/, how: "not found", answer: notFound },
    { file: /assets-\dx\.data$/, how: "not found", answer: notFound },
  ]) {
    const page = await openPage(browser, address, []);
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (missing.file.test(new URL(request.url()).pathname)) missing.answer(request);
      else request.continue();
    });
    await page.goto(`${address}site/`);
    const what = `${missing.file.source} ${missing.how}`;
    await page.waitForFunction(() => /files did not arrive/.test(
      document.getElementById("status").textContent), { timeout: 30000 })
      .catch(() => { throw new Error(`${what}: the page did not say so`); });
    // Long enough for everything else to arrive and the game to have started, were it to.
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const started = await page.evaluate(() => window.aerolanceStarted !== undefined ||
                                              Module.calledRun === true);
    if (started) throw new Error(`${what}: the game started without it`);
    await page.browserContext().close();
  }
  return [];
}

const checks = [["the engine's OpenGL device draws on WebGL", renderCheck]];
// The game's pages come once every engine module builds for the web.
if (require("fs").existsSync(path.join(buildFolder, "checks/probe.html"))) {
  checks.push(["a player's first minutes, and a reload", playCheck],
              ["the desktop's menu run ends alike", (b, a) => replayCheck(b, a, "menu", 150)],
              ["the desktop's shop run ends alike", (b, a) => replayCheck(b, a, "shop", 200)],
              ["each screen downloads and draws its own image set", densityCheck],
              ["a browser without WebGL is told so", noWebGlCheck],
              ["a player whose files do not arrive is told so", missingFilesCheck],
              ["a stack of loud sounds stays under full scale", limiterCheck],
              ["a phone can keep the page on its home screen", homeScreenCheck]);
}

async function main() {
  const { child: server, address } = await startServer(buildFolder);
  const browser = await launch();
  let failed = false;
  try {
    for (const [name, check] of checks) {
      try {
        const errors = await check(browser, address);
        if (errors.length > 0) throw new Error(`console errors: ${errors.join(" | ")}`);
        console.log(`ok: ${name}`);
      } catch (error) {
        failed = true;
        console.log(`FAILED: ${name}: ${error.message}`);
        if (process.env.AEROLANCE_VERBOSE) console.log(error.stack);
      }
    }
  } finally {
    await browser.close();
    server.kill();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
