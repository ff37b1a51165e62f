// The browser test of the web build: Debian's chromium, headless, on its software WebGL, driven
// over the DevTools protocol. Serves build/web with tools/web/serve.py on a free port and opens
// each page in a phone's viewport with touch. Any console error fails the test.
//
// node tests/web/browser-test.js [build/web]

"use strict";

const { spawn } = require("child_process");
const path = require("path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const buildFolder = path.resolve(process.argv[2] || path.join(root, "build/web"));
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "tools/web/serve.py"), buildFolder,
                                     "--port", "0", "--quiet"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.once("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => {
      const address = /at (http:\S+)/.exec(line);
      if (address) resolve({ server, address: address[1] });
      else reject(new Error(`the server said: ${line}`));
    });
  });
}

// Each check in a context of its own: a new player's storage.
async function openPage(browser, address, consoleErrors) {
  const page = await (await browser.createBrowserContext()).newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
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

function startTimeService(pageOrigin) {
  return new Promise((resolve, reject) => {
    const service = spawn("python3", [path.join(root, "tools/timeservice/timeservice.py"),
                                      "--port", "0", "--quiet", "--date", "2026-03-01",
                                      "--cors-origin", pageOrigin],
                          { stdio: ["ignore", "pipe", "inherit"] });
    service.once("error", reject);
    service.stdout.setEncoding("utf8");
    service.stdout.once("data", (line) => {
      const address = /at (http:\S+)/.exec(line);
      if (address) resolve({ service, address: address[1] });
      else reject(new Error(`the time service said: ${line}`));
    });
  });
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

async function tap(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
  await new Promise((resolve) => setTimeout(resolve, 300));
}

// Through the start menu (the day's reward collected) and the shop into a battle, the plane
// dragged; then a reload finds the gold the shop left.
async function playCheck(browser, address) {
  const errors = [];
  const { service, address: timeService } = await startTimeService(new URL(address).origin);
  try {
    const page = await openPage(browser, address, errors);
    const url = `${address}checks/probe.html?time-service=${encodeURIComponent(timeService)}&seed=7`;
    await page.goto(url);
    await waitForGame(page, "start menu", (state) => state.screen === "start menu");
    // The reward panel comes with the time service's reply; its tap collects the day.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    await tap(page, 240, 112);
    const rewarded = await waitForGame(page, "day's reward", (state) => state.gold === 1000);
    await tap(page, 240, 340);
    await waitForGame(page, "shop", (state) => state.screen === "shop");
    await tap(page, 362, 455);
    await tap(page, 362, 455);
    const bought = await waitForGame(page, "purchase", (state) => state.gold < rewarded.gold);
    await tap(page, 420, 31);
    const battle = await waitForGame(page, "battle", (state) => state.screen === "battle" &&
                                                             state.hero !== undefined);
    // The first lesson of the tutorial takes a tap; then the plane follows the finger.
    await new Promise((resolve) => setTimeout(resolve, 7000));
    await tap(page, 446, 775);
    const before = await gameState(page);
    const from = await pagePoint(page, before.hero[0], before.hero[1] - 40);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 10; ++i) {
      await page.touchscreen.touchMove(from.x + 8 * i, from.y - 6 * i);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    await page.touchscreen.touchEnd();
    const after = await waitForGame(page, "battle advancing",
                                    (state) => state.steps > before.steps + 60);
    if (after.screen !== "battle") throw new Error(`the battle became ${after.screen}`);
    if (!(after.hero[0] > before.hero[0] + 20)) {
      throw new Error(`the plane did not follow the drag: ${before.hero} to ${after.hero}`);
    }
    if (!(after.steps > battle.steps)) throw new Error("the battle did not advance");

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
  const { service, address: timeService } = await startTimeService(new URL(address).origin);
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

const checks = [["the engine's OpenGL device draws on WebGL", renderCheck]];
// The game's pages come once every engine module builds for the web.
if (require("fs").existsSync(path.join(buildFolder, "checks/probe.html"))) {
  checks.push(["a player's first minutes, and a reload", playCheck],
              ["the desktop's menu run ends alike", (b, a) => replayCheck(b, a, "menu", 150)],
              ["the desktop's shop run ends alike", (b, a) => replayCheck(b, a, "shop", 200)]);
}

async function main() {
  const { server, address } = await startServer();
  const browser = await puppeteer.launch({
    executablePath: process.env.AEROLANCE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required", "--mute-audio"],
  });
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
